# Run by davrelon_check_loads after a link: PROGRAM with ARGS must start and exit with 0.
separate_arguments(check_args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${PROGRAM} ${check_args}
  RESULT_VARIABLE check_result OUTPUT_QUIET ERROR_VARIABLE check_error TIMEOUT 120)
if(NOT check_result EQUAL 0)
  get_filename_component(check_name ${PROGRAM} NAME)
  string(STRIP "${check_error}" check_error)
  message(FATAL_ERROR "${check_name} does not start (run with \"${ARGS}\": ${check_result}): "
    "${check_error}\nWhere the system's loader refuses it (\"error while loading shared "
    "libraries\"), link with another linker (-DDAVRELON_LINKER=).")
endif()
