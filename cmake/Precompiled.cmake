# Precompiled headers: the headers nearly every file of a target includes, parsed once a build instead
# of once a file. ccache caches a precompiled header and the files built with it only when it may trust
# the header's contents over its time stamps (its sloppiness settings below); they are set for these
# targets alone, since they would also let a file that reads __DATE__ or __TIME__ come from the cache.
if(CCACHE_PROGRAM)
  find_program(ENV_PROGRAM env REQUIRED)
  set(UMB_PCH_LAUNCHER ${ENV_PROGRAM} CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
                       ${CCACHE_PROGRAM})
endif()

# The standard headers most files of the library and the platform include, directly or through their
# own headers: one precompiled header for each of the two.
set(UMB_LIBRARY_HEADERS <algorithm> <array> <atomic> <chrono> <climits> <cmath> <cstdarg> <cstddef> <cstdint>
    <cstdio> <cstring> <deque> <functional> <map> <memory> <memory_resource> <mutex> <set> <stack> <string>
    <thread> <unordered_map> <utility> <vector>)

# umb_precompile(TARGET HEADERS <header>...) or umb_precompile(TARGET REUSE_FROM OTHER): OTHER's header,
# built with the same flags, is used as it stands.
function(umb_precompile target)
  cmake_parse_arguments(PCH "" "REUSE_FROM" "HEADERS" ${ARGN})
  if(PCH_REUSE_FROM)
    target_precompile_headers(${target} REUSE_FROM ${PCH_REUSE_FROM})
  else()
    target_precompile_headers(${target} PRIVATE ${PCH_HEADERS})
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # ccache's preprocessor mode finds the header through the mark this leaves in the output.
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # The header's build records no time stamps of what it read, so that a fresh checkout (newer files)
    # still takes a header from the cache.
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
  if(UMB_PCH_LAUNCHER)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${UMB_PCH_LAUNCHER}")
  endif()
endfunction()
