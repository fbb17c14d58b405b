# The core layers must stay free of the platform libraries: SDL (and its
# mixer, font and image companions), curl, SQLite and Boost belong to the back
# ends, the desktop program and the server. The libraries of the programs
# under app/ are held to the same, less the platform they are the glue for.
# Two guards hold that:
#
# - at configure time, each guarded target's link closure (target names, link
#   options, the files of imported targets) must name none of them;
# - after the build, each guarded archive's symbols, defined or undefined,
#   must include none of theirs. That catches every route the link graph
#   cannot show: a flag set by hand, a source compiled in from elsewhere, a
#   header-only library, a call made through a target added later.
#
# QUORVANE_CORE_TARGETS lists the guarded core libraries; a new core library
# joins the list where it is made, and quorvane_check_layers refuses a library
# under game/ that is missing from it. A library under app/ registers itself
# with quorvane_guard_library, or the configure stops.
include(QuorvanePlatformLibraries)
set(QUORVANE_CHECK_SYMBOLS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/check_archive_symbols.cmake)
set(QUORVANE_PLATFORM_TABLE ${CMAKE_CURRENT_LIST_DIR}/QuorvanePlatformLibraries.cmake)

# quorvane_guard_library(TARGET [ALLOW FAMILY...]): guards a program's library
# as the core layers are, except for the platform families it may use.
function(quorvane_guard_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ALLOW")
  foreach(family IN LISTS arg_ALLOW)
    if(NOT family IN_LIST QUORVANE_PLATFORM_FAMILIES)
      message(FATAL_ERROR "'${family}' is not a platform family (${QUORVANE_PLATFORM_FAMILIES})")
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY QUORVANE_ALLOWED_PLATFORM ${arg_ALLOW})
  set_property(GLOBAL APPEND PROPERTY QUORVANE_GUARDED_LIBRARIES ${target})
endfunction()

# The platform families that `target` must keep out.
function(_quorvane_forbidden_families target out)
  get_target_property(allowed ${target} QUORVANE_ALLOWED_PLATFORM)
  set(forbidden ${QUORVANE_PLATFORM_FAMILIES})
  if(allowed)
    list(REMOVE_ITEM forbidden ${allowed})
  endif()
  set(${out} ${forbidden} PARENT_SCOPE)
endfunction()

# Everything `target` brings to a link, recursively: target and library
# names, link options, and the files behind imported targets.
function(_quorvane_collect_links target out)
  set(seen ${${out}})
  if(NOT TARGET ${target})
    list(APPEND seen ${target})
    set(${out} ${seen} PARENT_SCOPE)
    return()
  endif()
  get_target_property(aliased ${target} ALIASED_TARGET)
  if(aliased)
    set(target ${aliased})
  endif()
  list(FIND seen ${target} found)
  if(NOT found EQUAL -1)
    return()
  endif()
  list(APPEND seen ${target})
  get_target_property(imported ${target} IMPORTED)
  set(options LINK_OPTIONS INTERFACE_LINK_OPTIONS)
  if(imported)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
    list(APPEND options IMPORTED_LOCATION IMPORTED_LOCATION_${config})
  endif()
  foreach(prop IN LISTS options)
    get_target_property(values ${target} ${prop})
    if(values)
      list(APPEND seen ${values})
    endif()
  endforeach()
  foreach(prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(libs ${target} ${prop})
    if(libs)
      foreach(lib IN LISTS libs)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
        _quorvane_collect_links(${lib} seen)
      endforeach()
    endif()
  endforeach()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Every library made in `dir` and the folders below it.
function(_quorvane_libraries_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(libraries "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$")
      list(APPEND libraries ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _quorvane_libraries_below(${subdir} below)
    list(APPEND libraries ${below})
  endforeach()
  set(${out} ${libraries} PARENT_SCOPE)
endfunction()

# Refuses a library made below `dir` that is not in `guarded`.
function(_quorvane_refuse_unguarded dir guarded how)
  _quorvane_libraries_below(${dir} libraries)
  foreach(library IN LISTS libraries)
    if(NOT library IN_LIST guarded)
      message(FATAL_ERROR "'${library}' is not guarded by the layer checks: ${how}.")
    endif()
  endforeach()
endfunction()

# Stops the configure when `target`'s link closure names a platform library
# of the forbidden families.
function(_quorvane_check_closure target)
  _quorvane_forbidden_families(${target} forbidden)
  list(JOIN forbidden ", " named)
  set(closure "")
  _quorvane_collect_links(${target} closure)
  foreach(dep IN LISTS closure)
    foreach(family IN LISTS forbidden)
      if(dep MATCHES "${QUORVANE_LINKS_${family}}")
        message(FATAL_ERROR
          "Layer violation: '${target}' links '${dep}' (${family}). It must not "
          "depend on ${named}; put that code in a back end or a program instead.")
      endif()
    endforeach()
  endforeach()
endfunction()

# The command that checks the archive of `target` for forbidden symbols.
function(_quorvane_symbol_check_command target out)
  _quorvane_forbidden_families(${target} forbidden)
  list(JOIN forbidden "," families)
  set(${out} ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DARCHIVE=$<TARGET_FILE:${target}>
    -DFORBIDDEN=${families} -P ${QUORVANE_CHECK_SYMBOLS_SCRIPT} PARENT_SCOPE)
endfunction()

# quorvane_check_layers(GAME_DIR TARGET...): the configure-time guard over
# TARGET... and the libraries registered with quorvane_guard_library, a symbol
# check in every build after each of them changes, and the refusal of a
# library under GAME_DIR or app/ that is not guarded.
function(quorvane_check_layers game_dir)
  get_property(app_libraries GLOBAL PROPERTY QUORVANE_GUARDED_LIBRARIES)
  _quorvane_refuse_unguarded(${game_dir} "${ARGN}"
    "add it to QUORVANE_CORE_TARGETS, as game/CMakeLists.txt does for its layers")
  _quorvane_refuse_unguarded(${PROJECT_SOURCE_DIR}/app "${app_libraries}"
    "register it with quorvane_guard_library where it is made")
  set(stamps "")
  foreach(target IN LISTS ARGN app_libraries)
    _quorvane_check_closure(${target})
    _quorvane_symbol_check_command(${target} check)
    # Checked again whenever the archive changes; the stamp records a pass.
    set(stamp ${CMAKE_BINARY_DIR}/layers/${target}.symbols-checked)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${check}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${target} ${QUORVANE_CHECK_SYMBOLS_SCRIPT} ${QUORVANE_PLATFORM_TABLE}
      COMMENT "Checking the symbols of ${target}"
      VERBATIM)
    list(APPEND stamps ${stamp})
  endforeach()
  add_custom_target(quorvane_layer_symbols ALL DEPENDS ${stamps})
endfunction()

# quorvane_add_symbol_tests(TARGET...): the same symbol check as a CTest test
# per archive, so that a test run reports it beside the include rules.
function(quorvane_add_symbol_tests)
  foreach(target IN LISTS ARGN)
    _quorvane_symbol_check_command(${target} check)
    add_test(NAME layers.symbols.${target} COMMAND ${check})
    set_tests_properties(layers.symbols.${target} PROPERTIES LABELS unit)
  endforeach()
endfunction()
