# Strict warnings for the project's own targets only: third-party headers come
# in as system includes and are not held to them. Warnings stop the build only
# where we choose so (our presets and CI): a user's own build with another
# compiler or other flags should not fail on a warning that compiler invents.
option(QUORVANE_WARNINGS_AS_ERRORS "Treat warnings in the project's own code as errors" OFF)

function(quorvane_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic
    -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
    -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference
    -Wimplicit-fallthrough -Wformat=2
    # GCC 12 reports std::string's own copies as overlapping at -O2 and above
    # (a known false positive of that release); the warning stays off there.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
  if(QUORVANE_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
