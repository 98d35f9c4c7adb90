# Writes a ctest file with one test per GoogleTest suite of a test program:
# one process runs the suite's tests in order, in place of one process per
# test, whose start under the sanitizers took more time than most tests.
# Each process runs through LAUNCHER, which fails one that ended early.
#   cmake -DPROGRAM=... -DNAME=... -DOUTPUT=... -DLAUNCHER=... -DWORKING_DIRECTORY=...
#         [-DENVIRONMENT=...] -P add_suite_tests.cmake
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${errors}")
endif()

# A suite's line is its name and a dot, perhaps with its type parameter
# after a '#'; each of its tests' lines starts with two spaces.
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
set(suite)
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(count_${suite} 0)
  elseif(suite AND line MATCHES "^  [A-Za-z_]")
    math(EXPR count_${suite} "${count_${suite}} + 1")
  endif()
endforeach()
if(NOT suites)
  message(FATAL_ERROR "${PROGRAM} lists no tests:\n${listing}")
endif()

set(script "")
foreach(suite IN LISTS suites)
  set(test "${NAME}/${suite}")
  # A suite's time is its tests' time; the limit only ends a hang.
  math(EXPR timeout "600 + 60 * ${count_${suite}}")
  string(APPEND script
    "add_test([==[${test}]==] [==[${LAUNCHER}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${test}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]"
    " TIMEOUT ${timeout}")
  if(ENVIRONMENT)
    string(APPEND script " ENVIRONMENT [==[${ENVIRONMENT}]==]")
  endif()
  string(APPEND script ")\n")
endforeach()
file(WRITE "${OUTPUT}" "${script}")
