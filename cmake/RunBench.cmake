# Runs one bench for a short round on a copy of the benches' small demo (the test bench.Demo
# makes it): the test of a bench in ctest (bench/CMakeLists.txt).
#
#   cmake -DPROGRAM=<bench> -DDEMO=<folder sqlite-N> -DSIZE=<N> -DWORK=<folder> -DMIN_TIME=<s>
#         [-DFILTER=<regex>] -P RunBench.cmake
#
# The bench runs on its own copy (WORK/sqlite-N: several benches save, and the benches run side
# by side), as every size of the run (DAVRELON_BENCH_SIZES=N, DAVRELON_BENCH_DIR=WORK) and as
# the named database (DAVRELON_BENCH_DB); the databases a bench makes for itself are made at
# that size in WORK (TMPDIR). PostgreSQL cases are left out (DAVRELON_BENCH_PG empty: they say
# so and are skipped). The test fails when the bench does not end with 0, runs no case, or a
# case ends with an error other than a skip (a step that failed, a save that was refused); WORK
# is removed when it passes and kept for a look when it fails.
foreach(var PROGRAM DEMO SIZE WORK MIN_TIME)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunBench.cmake needs -D${var}=")
  endif()
endforeach()
get_filename_component(name ${PROGRAM} NAME)
get_filename_component(demo_name ${DEMO} NAME)
if(NOT EXISTS ${DEMO}/Davrelon.db)
  message(FATAL_ERROR "${name}: the benches' demo ${DEMO} is missing (the test bench.Demo makes it)")
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/tmp)
file(COPY ${DEMO} DESTINATION ${WORK})
set(out ${WORK}/results.json)
set(args --benchmark_min_time=${MIN_TIME} --benchmark_out=${out} --benchmark_out_format=json)
if(FILTER)
  list(APPEND args --benchmark_filter=${FILTER})
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env
    QT_QPA_PLATFORM=offscreen TMPDIR=${WORK}/tmp DAVRELON_BENCH_DIR=${WORK}
    DAVRELON_BENCH_SIZES=${SIZE} DAVRELON_BENCH_DB=${WORK}/${demo_name} DAVRELON_BENCH_PG=
    ${PROGRAM} ${args}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${name} ended with ${result} (its folder: ${WORK})")
endif()

# Each case of the results: its name, and its error when it had one.
file(READ ${out} results)
string(JSON count ERROR_VARIABLE json_error LENGTH "${results}" benchmarks)
if(json_error OR count EQUAL 0)
  message(FATAL_ERROR "${name} ran no case (${json_error}; its results: ${out})")
endif()
set(failed "")
set(ran 0)
set(skips 0)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON case GET "${results}" benchmarks ${i} name)
  string(JSON error ERROR_VARIABLE no_error GET "${results}" benchmarks ${i} error_occurred)
  if(no_error OR NOT error)
    math(EXPR ran "${ran} + 1")
    continue()
  endif()
  string(JSON message GET "${results}" benchmarks ${i} error_message)
  # A case that does not apply (a PostgreSQL case without a server) says so: skipped, not failed
  # (bench_databases::skip).
  if(message MATCHES "^skipped: ")
    math(EXPR skips "${skips} + 1")
  else()
    string(APPEND failed "\n  ${case}: ${message}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "${name}: cases ended with an error (its folder: ${WORK}):${failed}")
endif()
if(ran EQUAL 0)
  message(FATAL_ERROR "${name} ran no case on SQLite (its results: ${out})")
endif()
message(STATUS "${name}: ${ran} cases ran, ${skips} skipped")
file(REMOVE_RECURSE ${WORK})
