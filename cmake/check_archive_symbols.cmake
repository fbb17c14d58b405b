# cmake -DNM=nm -DARCHIVE=libgame.a -DFORBIDDEN=SDL,curl -P check_archive_symbols.cmake
# Fails when the archive defines or uses a symbol of a platform library of
# the FORBIDDEN families (QuorvanePlatformLibraries.cmake). Both kinds count:
# a call leaves an undefined symbol, while a header-only library or a source
# compiled in leaves defined ones.
cmake_minimum_required(VERSION 3.25)
if(NOT NM OR NOT ARCHIVE OR NOT FORBIDDEN)
  message(FATAL_ERROR
    "usage: cmake -DNM=<nm> -DARCHIVE=<archive> -DFORBIDDEN=<family,...> -P check_archive_symbols.cmake")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/QuorvanePlatformLibraries.cmake)
string(REPLACE "," ";" families "${FORBIDDEN}")
quorvane_platform_pattern(SYMBOLS forbidden ${families})

execute_process(COMMAND ${NM} -C ${ARCHIVE}
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${ARCHIVE}: ${errors}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(member "")
set(found "")
foreach(line IN LISTS lines)
  if(line MATCHES "^(.+\\.o):$")
    set(member ${CMAKE_MATCH_1})
  elseif(line MATCHES "^[0-9a-fA-F ]+ [A-Za-z] (.+)$")
    set(symbol "${CMAKE_MATCH_1}")
    if(symbol MATCHES "${forbidden}")
      string(APPEND found "\n  ${member}: ${symbol}")
    endif()
  endif()
endforeach()

if(found)
  get_filename_component(name ${ARCHIVE} NAME)
  message(FATAL_ERROR
    "Layer violation: ${name} holds symbols of ${FORBIDDEN}:${found}\n"
    "It talks to the engine's interfaces; put this code in a back end, the "
    "desktop program or the server.")
endif()
