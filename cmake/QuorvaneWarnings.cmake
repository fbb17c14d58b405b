# Strict warnings, as errors, for the project's own targets only: third-party
# headers come in as system includes and are not held to them.
function(quorvane_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Werror
    -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
    -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference
    -Wimplicit-fallthrough -Wformat=2
    # GCC 12 reports std::string's own copies as overlapping at -O2 and above
    # (a known false positive of that release); the warning stays off there.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()
