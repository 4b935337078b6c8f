# The test of scripts/check-packages itself (setup.PackagesCheck): against scripts/setup's list
# as it was before libsqlite3-dev and zlib1g-dev joined it, the check must fail and name both
# (the data tests' crash shim reads <sqlite3.h> and links libsqlite3; xlsxwriter links -lz).
#
#   cmake -DCHECK=<scripts/check-packages> -DBUILD=<build folder> -P CheckPackagesTest.cmake
set(list_without_them
  cmake ninja-build ccache g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libgl-dev
  libxlsxwriter-dev libzint-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  postgresql postgresql-client libpq-dev libxml2-dev unzip
  poppler-utils xvfb xauth clang-format fonts-dejavu-core fonts-liberation2 libxml2-utils)
execute_process(COMMAND ${CHECK} ${BUILD} ${list_without_them}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT result EQUAL 1)
  message(FATAL_ERROR "check-packages ended with ${result}, not 1, on the list without them")
endif()
foreach(package libsqlite3-dev zlib1g-dev)
  if(NOT output MATCHES "of package ${package}, which scripts/setup does not install")
    message(FATAL_ERROR "check-packages did not name ${package}")
  endif()
endforeach()
