# The platform libraries that the guarded libraries keep out, by family: what
# names one in a link closure (a target, a library name or a file), and what
# marks its symbols in an archive (C entry points by prefix, C++ by
# namespace). The configure-time guard and the archive check both read it.
set(QUORVANE_PLATFORM_FAMILIES SDL curl SQLite Boost)

# SDL2 and its mixer, font and image companions.
set(QUORVANE_LINKS_SDL "SDL|sdl")
set(QUORVANE_SYMBOLS_SDL "(^|[^A-Za-z0-9_])(SDL|Mix|TTF|IMG)_[A-Za-z0-9_]")
set(QUORVANE_LINKS_curl "curl|CURL")
set(QUORVANE_SYMBOLS_curl "(^|[^A-Za-z0-9_])curl_[A-Za-z0-9_]")
set(QUORVANE_LINKS_SQLite "sqlite|SQLite|SQLITE")
set(QUORVANE_SYMBOLS_SQLite "(^|[^A-Za-z0-9_])sqlite3_[A-Za-z0-9_]")
# All of Boost, Beast and Asio included: it is the server's.
set(QUORVANE_LINKS_Boost "boost|Boost")
set(QUORVANE_SYMBOLS_Boost "(^|[^A-Za-z0-9_])boost::")

# quorvane_platform_pattern(KIND OUT FAMILY...): one regular expression that
# matches what KIND (LINKS or SYMBOLS) says of any of the families.
function(quorvane_platform_pattern kind out)
  set(patterns "")
  foreach(family IN LISTS ARGN)
    if(NOT family IN_LIST QUORVANE_PLATFORM_FAMILIES)
      message(FATAL_ERROR "'${family}' is not a platform family (${QUORVANE_PLATFORM_FAMILIES})")
    endif()
    list(APPEND patterns "${QUORVANE_${kind}_${family}}")
  endforeach()
  list(JOIN patterns "|" pattern)
  set(${out} "${pattern}" PARENT_SCOPE)
endfunction()
