# Build helpers shared by every folder.

find_package(PkgConfig REQUIRED)
# The translation tools (texts/tools) and their tests need nothing beyond the standard library.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)

# wxWidgets through wx-config; its headers are system headers so their warnings stay out.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base html net)
function(tarnwell_wx_target name)
  if(NOT TARGET ${name})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${name} SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
    target_compile_definitions(${name} INTERFACE ${wxWidgets_DEFINITIONS})
    target_compile_options(${name} INTERFACE ${wxWidgets_CXX_FLAGS})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()
# wx::base has no window code; wx::gui is the whole toolkit.
execute_process(COMMAND ${wxWidgets_CONFIG_EXECUTABLE} --libs base
                OUTPUT_VARIABLE TARNWELL_WX_BASE_LIBS OUTPUT_STRIP_TRAILING_WHITESPACE)
separate_arguments(TARNWELL_WX_BASE_LIBS UNIX_COMMAND "${TARNWELL_WX_BASE_LIBS}")
tarnwell_wx_target(wx_base ${TARNWELL_WX_BASE_LIBS})
tarnwell_wx_target(wx_gui ${wxWidgets_LIBRARIES})

# tarnwell_library(<name> [SOURCES <files>...] [EXCLUDE <files>...] [DEPS <targets>...]):
# a static library of every .cpp in the current folder, or of the SOURCES alone, less the
# EXCLUDE files (a part of a folder that others may link without the rest). Includes are
# written from the project root ("core/fraction.h").
function(tarnwell_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;EXCLUDE;DEPS" ${ARGN})
  if(ARG_SOURCES)
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE sources)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  if(NOT sources)
    # A folder whose code has not arrived yet still gives a library to link against.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// no sources yet\n")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

set(TARNWELL_XVFB_RUNNER ${CMAKE_SOURCE_DIR}/tests/support/with_xvfb.sh)

# tarnwell_tests(LIBS <targets>... [FIXTURES <dir>]): one test binary per *_test.cpp of
# the current folder. Files named *_gui_test.cpp get a real wxWidgets application under
# their own X server (*_wm_gui_test.cpp with a window manager too); the others run headless.
function(tarnwell_tests)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" prefix "${rel}")
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(src IN LISTS tests)
    get_filename_component(base ${src} NAME_WE)
    set(target ${prefix}_${base})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} tarnwell_test_support)
    target_compile_definitions(${target} PRIVATE
      TARNWELL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      TARNWELL_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
    if(base MATCHES "_gui_test$")
      if(TARNWELL_HEADLESS_ONLY)
        set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL TRUE)
        continue()
      endif()
      target_link_libraries(${target} PRIVATE tarnwell_gui_test_main)
      # *_wm_gui_test.cpp run with a window manager, as a user's desktop has one.
      if(base MATCHES "_wm_gui_test$")
        set(runner ${TARNWELL_XVFB_RUNNER} --window-manager)
      else()
        set(runner ${TARNWELL_XVFB_RUNNER})
      endif()
      add_test(NAME ${target} COMMAND ${runner} $<TARGET_FILE:${target}>)
      set_tests_properties(${target} PROPERTIES LABELS gui TIMEOUT 600)
    else()
      target_link_libraries(${target} PRIVATE GTest::gtest_main)
      add_test(NAME ${target} COMMAND ${target})
      set_tests_properties(${target} PROPERTIES LABELS headless TIMEOUT 600)
    endif()
  endforeach()
endfunction()
