# Warnings for every target of the project; the test command builds with them as errors.
option(UMB_WERROR "Treat the project's warnings as errors" OFF)
function(umb_warnings target)
  # Records are filled by designated initializers that leave the other members at their defaults, by
  # design: -Wextra's note on every member left out says nothing there.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  # GCC 12 reports impossible sizes on inlined std::string and std::vector copies in optimised builds
  # (false positives of -Wrestrict, -Warray-bounds and -Wstringop-overflow/-overread in the standard
  # headers) and members of aggregates built in place as possibly uninitialised; the sanitizer builds
  # check those accesses for real, and the debug build keeps the warnings.
  target_compile_options(${target} PRIVATE
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<NOT:$<CONFIG:Debug>>>:-Wno-restrict -Wno-array-bounds
    -Wno-stringop-overflow -Wno-stringop-overread -Wno-maybe-uninitialized>)
  if(UMB_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
