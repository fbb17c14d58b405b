# cmake -DNM=nm -DARCHIVE=libgame.a -P check_archive_symbols.cmake
# Fails when the archive defines or uses a symbol of a platform library that
# the core layers must not depend on. Both kinds count: a call leaves an
# undefined symbol, while a header-only library or a source compiled in
# leaves defined ones.
if(NOT NM OR NOT ARCHIVE)
  message(FATAL_ERROR "usage: cmake -DNM=<nm> -DARCHIVE=<archive> -P check_archive_symbols.cmake")
endif()

execute_process(COMMAND ${NM} -C ${ARCHIVE}
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${ARCHIVE}: ${errors}")
endif()

# C entry points by prefix (SDL2 and its mixer, font and image companions,
# libcurl, SQLite), and Boost.Beast by namespace.
set(forbidden "(^|[^A-Za-z0-9_])(SDL_|Mix_|TTF_|IMG_|curl_|sqlite3_)[A-Za-z0-9_]|boost::beast::")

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
    "Layer violation: ${name} holds platform-library symbols:${found}\n"
    "The engine and game libraries talk to the engine's interfaces; put this "
    "code in a back end, the desktop program or the server.")
endif()
