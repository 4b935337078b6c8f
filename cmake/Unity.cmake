# davrelon_unity(<target>): compiles the target's .cpp files in batches of DAVRELON_UNITY_BATCH
# (a unity build), when DAVRELON_UNITY is on. The batches follow the order of the file list
# (alphabetical), so the files of one window share a batch.
#
# DAVRELON_UNITY_ALONE lists the files that cannot share a batch, each with its reason; each
# is compiled alone. Prefer renaming a clashing file-local name over adding a file here.
set(DAVRELON_UNITY_ALONE
)

function(davrelon_unity target)
  if(NOT DAVRELON_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ON
    UNITY_BUILD_MODE BATCH
    UNITY_BUILD_BATCH_SIZE ${DAVRELON_UNITY_BATCH})
  get_target_property(sources ${target} SOURCES)
  foreach(file ${DAVRELON_UNITY_ALONE})
    if("${CMAKE_SOURCE_DIR}/${file}" IN_LIST sources OR "${file}" IN_LIST sources)
      set_source_files_properties(${CMAKE_SOURCE_DIR}/${file} TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
