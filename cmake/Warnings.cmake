# Warnings for every target of the project; the test command builds with them as errors.
option(UMB_WERROR "Treat the project's warnings as errors" OFF)
function(umb_warnings target)
  # Records are filled by designated initializers that leave the other members at their defaults, by
  # design: -Wextra's note on every member left out says nothing there.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  # A test's assertion expands to an if with an else of its own: under an unbraced if it is the
  # ambiguous else GCC warns of. In the tests that warning is an error in every build, not only under
  # UMB_WERROR, so that such an assertion is braced where it is written.
  string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${PROJECT_SOURCE_DIR}/tests/" at)
  if(at EQUAL 0)
    target_compile_options(${target} PRIVATE -Werror=dangling-else)
  endif()
  if(UMB_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# umb_gcc_false_positive(WARNING FILE...): GCC 12's optimised builds report accesses inlined from the
# standard string and vector headers that cannot happen (its object-size tracking loses the bounds the
# code keeps). Such a warning is left out of the files of the calling folder named here alone, each call
# with its reason; the debug build keeps every warning in every file, and the sanitizer builds check
# those accesses for real.
function(umb_gcc_false_positive warning)
  set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS
               $<$<AND:$<CXX_COMPILER_ID:GNU>,$<NOT:$<CONFIG:Debug>>>:-Wno-${warning}>)
endfunction()
