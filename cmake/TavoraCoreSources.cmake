# The sources of the simulation core, listed once for every build that compiles them: the main
# build (core/CMakeLists.txt) and the fuzz targets (fuzz/CMakeLists.txt), which compile them again
# with clang's coverage instrumentation. model/ is the core's interface, core/ its inside; they
# form one library. No Qt.
#
# Defines TAVORA_CORE_SOURCES and TAVORA_CORE_LIBRARIES (what the core links).
get_filename_component(TAVORA_CORE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
file(GLOB TAVORA_CORE_SOURCES CONFIGURE_DEPENDS
  ${TAVORA_CORE_ROOT}/model/*.cpp ${TAVORA_CORE_ROOT}/model/*.h)
file(GLOB_RECURSE TAVORA_CORE_INSIDE_SOURCES CONFIGURE_DEPENDS
  ${TAVORA_CORE_ROOT}/core/*.cpp ${TAVORA_CORE_ROOT}/core/*.h)
list(APPEND TAVORA_CORE_SOURCES ${TAVORA_CORE_INSIDE_SOURCES})

find_package(Threads REQUIRED)
find_package(pugixml REQUIRED)
find_package(ZLIB REQUIRED)
set(TAVORA_CORE_LIBRARIES pugixml::pugixml ZLIB::ZLIB Threads::Threads)
