# Helpers that keep every folder's CMakeLists short and alike.
include_guard(GLOBAL)

function(tessar_apply_sanitizers)
  if(TESSAR_SANITIZE)
    string(REPLACE ";" "," _san "${TESSAR_SANITIZE}")
    add_compile_options(-fsanitize=${_san} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=${_san})
  endif()
  if(TESSAR_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
  endif()
endfunction()

# tessar_library(<name> SOURCES ... DEPS ...)
# Public headers are included from the repository root: #include "client/net/QClientMgr.h".
function(tessar_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  tessar_unity(${name})
endfunction()

# Libraries only: a program or test is one or two sources, where combining saves nothing.
function(tessar_unity name)
  if(TESSAR_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TESSAR_UNITY_BATCH})
  endif()
endfunction()

# tessar_shared_library(<name> SOURCES ... DEPS ...): a library loaded by name at run time (lib<name>.so).
# Symbols are hidden unless marked for export, so only its C interface is visible to the loader.
function(tessar_shared_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LINK_OPTIONS "-Wl,--exclude-libs,ALL")
  tessar_unity(${name})
endfunction()

# tessar_test(<name> SOURCES ... DEPS ... LABELS ...)
# Labels: headless (QtCore/QtNetwork only; also run under ASan/UBSan), concurrency (also run under TSan),
# gui (needs a display; ctest runs under xvfb-run), e2e (talks to a simulator over loopback).
function(tessar_test name)
  cmake_parse_arguments(A "" "TIMEOUT" "SOURCES;DEPS;LABELS;ENV" ${ARGN})
  # Every test runs in a temporary home of its own and fails on a modal window it leaves unanswered.
  add_executable(${name} ${A_SOURCES} ${PROJECT_SOURCE_DIR}/tests/tools/TestSandbox.cpp)
  target_link_libraries(${name} PRIVATE ${A_DEPS} Qt6::Core GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  add_test(NAME ${name} COMMAND ${name})
  set(_env "TESSAR_SOURCE_DIR=${PROJECT_SOURCE_DIR};TESSAR_BINARY_DIR=${PROJECT_BINARY_DIR}" ${A_ENV})
  if(NOT "gui" IN_LIST A_LABELS)
    list(APPEND _env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${A_LABELS}" ENVIRONMENT "${_env}" TIMEOUT ${A_TIMEOUT})
  set_property(GLOBAL APPEND PROPERTY TESSAR_ALL_TESTS ${name})
  foreach(_l IN LISTS A_LABELS)
    set_property(GLOBAL APPEND PROPERTY TESSAR_TESTS_${_l} ${name})
  endforeach()
endfunction()

# tessar_fuzzer(<name> SOURCES ... DEPS ...): a libFuzzer target, built only with TESSAR_FUZZ.
# Seeds, when present, live in tests/fuzz/corpus/<name>/.
function(tessar_fuzzer name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT TESSAR_FUZZ)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_property(GLOBAL APPEND PROPERTY TESSAR_FUZZERS ${name})
endfunction()

# tessar_bench(<name> SOURCES ... DEPS ...): a Google Benchmark program; ctest runs it once, briefly,
# under the label bench so that it cannot rot. Numbers come from running it by hand (see README).
function(tessar_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT TESSAR_BENCH)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # Run by hand, a benchmark still finds the tools it starts (the simulator) without ctest's environment.
  target_compile_definitions(${name} PRIVATE TESSAR_BUILT_IN_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name} --benchmark_min_time=0.01)
  set_tests_properties(${name} PROPERTIES LABELS bench TIMEOUT 600
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TESSAR_SOURCE_DIR=${PROJECT_SOURCE_DIR};TESSAR_BINARY_DIR=${PROJECT_BINARY_DIR}")
  set_property(GLOBAL APPEND PROPERTY TESSAR_BENCHES ${name})
endfunction()

# Aggregate targets so that a sanitizer build compiles only what it runs.
function(tessar_finish)
  foreach(_l headless concurrency gui e2e)
    get_property(_t GLOBAL PROPERTY TESSAR_TESTS_${_l})
    add_custom_target(tests_${_l})
    if(_t)
      add_dependencies(tests_${_l} ${_t})
    endif()
  endforeach()
  get_property(_f GLOBAL PROPERTY TESSAR_FUZZERS)
  add_custom_target(fuzzers)
  if(_f)
    add_dependencies(fuzzers ${_f})
  endif()
  string(REPLACE ";" "\n" _fl "${_f}")
  file(WRITE ${PROJECT_BINARY_DIR}/fuzzers.txt "${_fl}\n")
endfunction()
