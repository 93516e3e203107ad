# Warnings for every target of the project.
function(umb_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # GCC 12 reports impossible sizes on inlined std::string and std::vector copies in optimised builds
  # (false positives of -Wrestrict and -Warray-bounds in the standard headers); the sanitizer builds
  # check those accesses for real.
  target_compile_options(${target} PRIVATE
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<NOT:$<CONFIG:Debug>>>:-Wno-restrict -Wno-array-bounds>)
endfunction()
