# The core layers must stay free of the platform libraries: SDL, curl and
# SQLite belong to the back ends, the desktop program and the server. This walks
# each guarded target's link closure at configure time and stops the build if
# one of them creeps in.
set(QUORVANE_FORBIDDEN_IN_CORE "SDL|sdl|curl|CURL|sqlite|SQLite|SQLITE")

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

function(quorvane_check_layers)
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
  endforeach()
endfunction()
