# Java for the JNI bridge: OpenJDK 17. The platform compiles against its jni.h; the bridge's tests
# run its machine and compile their Java classes with its javac. A JAVA_HOME given to CMake or set
# in the environment wins over Debian's OpenJDK 17 folder.
if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  file(GLOB UMB_JDK17_HOMES LIST_DIRECTORIES true /usr/lib/jvm/java-17-openjdk-*)
  if(UMB_JDK17_HOMES)
    list(GET UMB_JDK17_HOMES 0 UMB_JDK17_HOME)
    set(JAVA_HOME ${UMB_JDK17_HOME} CACHE PATH "The JDK the build uses")
  endif()
endif()
find_package(Java 17 REQUIRED COMPONENTS Development)
find_package(JNI REQUIRED COMPONENTS JVM)
