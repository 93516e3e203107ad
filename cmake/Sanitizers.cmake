# AddressSanitizer and UndefinedBehaviorSanitizer, for the whole build when UMB_SANITIZE is on.
if(UMB_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # The runtime's default options (see the source), in every program and library made after this.
  add_library(umb_sanitizer_options OBJECT ${CMAKE_CURRENT_LIST_DIR}/sanitizer_options.cpp)
  link_libraries(umb_sanitizer_options)
endif()

# ThreadSanitizer, for the build of the library and the test programs that start threads (preset tsan).
option(UMB_SANITIZE_THREAD "Build with ThreadSanitizer" OFF)
if(UMB_SANITIZE_THREAD)
  if(UMB_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer and AddressSanitizer cannot share a build")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
