# The core layers must stay free of the platform libraries: SDL (and its
# mixer, font and image companions), curl, SQLite and Boost.Beast belong to
# the back ends, the desktop program and the server. Two guards hold that:
#
# - at configure time, each guarded target's link closure (target names, link
#   options, the files of imported targets) must name none of them;
# - after the build, each guarded archive's symbols, defined or undefined,
#   must include none of theirs. That catches every route the link graph
#   cannot show: a flag set by hand, a source compiled in from elsewhere, a
#   header-only library, a call made through a target added later.
#
# QUORVANE_CORE_TARGETS lists the guarded libraries; a new core library joins
# the list where it is made, and quorvane_check_layers refuses a library under
# game/ that is missing from it.
set(QUORVANE_FORBIDDEN_IN_CORE "SDL|sdl|curl|CURL|sqlite|SQLite|SQLITE")
set(QUORVANE_CHECK_SYMBOLS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/check_archive_symbols.cmake)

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

# quorvane_check_layers(GAME_DIR TARGET...): the configure-time guard over
# TARGET..., a symbol check in every build after each of them changes, and
# the refusal of a library under GAME_DIR that is not guarded.
function(quorvane_check_layers game_dir)
  set(stamps "")
  _quorvane_libraries_below(${game_dir} game_libraries)
  foreach(library IN LISTS game_libraries)
    if(NOT library IN_LIST ARGN)
      message(FATAL_ERROR
        "'${library}' is a game library but not in QUORVANE_CORE_TARGETS: add it "
        "there, so that the layer checks guard it.")
    endif()
  endforeach()
  foreach(target IN LISTS ARGN)
    set(closure "")
    _quorvane_collect_links(${target} closure)
    foreach(dep IN LISTS closure)
      if(dep MATCHES "${QUORVANE_FORBIDDEN_IN_CORE}")
        message(FATAL_ERROR
          "Layer violation: '${target}' links '${dep}'. The engine and game "
          "libraries must not depend on SDL, curl or SQLite; put that code in "
          "a back end or a program instead.")
      endif()
    endforeach()
    # Checked again whenever the archive changes; the stamp records a pass.
    set(stamp ${CMAKE_BINARY_DIR}/layers/${target}.symbols-checked)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DARCHIVE=$<TARGET_FILE:${target}>
        -P ${QUORVANE_CHECK_SYMBOLS_SCRIPT}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${target} ${QUORVANE_CHECK_SYMBOLS_SCRIPT}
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
    add_test(NAME layers.symbols.${target}
      COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DARCHIVE=$<TARGET_FILE:${target}>
        -P ${QUORVANE_CHECK_SYMBOLS_SCRIPT})
    set_tests_properties(layers.symbols.${target} PROPERTIES LABELS unit)
  endforeach()
endfunction()
