# Runs the built fsi-study with the geographic sub-commands and checks
# status, standard output and standard error exactly.
if(NOT FSI_STUDY)
  message(FATAL_ERROR "FSI_STUDY is not set")
endif()

set(failures 0)
function(check_run expected_status expected_out expected_err)
  execute_process(COMMAND ${FSI_STUDY} ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status STREQUAL expected_status OR NOT out STREQUAL expected_out OR NOT err STREQUAL expected_err)
    message(SEND_ERROR "fsi-study ${ARGN}\n  status [${status}] expected [${expected_status}]\n"
                       "  stdout [${out}] expected [${expected_out}]\n  stderr [${err}] expected [${expected_err}]")
  endif()
endfunction()

check_run(0 "  0.0  km\n" "" distance "-4 30" "-0 30" "-4.5" "-0.5")
check_run(0 "  0.0  km\n" "" distance -- "-4 30" "-0 30" "-4.5" "-0.5")
check_run(0 "4.375000\n4E22  30.0\n50.854167\n50N51  15.0\n5.541667\n5E32  30.0\n50.562500\n50N33  45.0\n 88.3  km\n" ""
          locator jo20eu JO20SN)
check_run(1 "" "WW locator error ?!\n" locator JO2OEU JO20SN)
check_run(1 "" "WW locator 'JO20' is not six characters long.\n" locator JO20 JO20SN)
check_run(1 "" "latitude A: 'x' is not a valid floating point value.\n" distance x 0 0 0)

# Standard output on a full device: the error is reported, the status is 1.
foreach(run "distance;0;0;0;1" "locator;JO20EU;JO20SN" "--help" "--table;-" "--levels;-")
  execute_process(COMMAND ${FSI_STUDY} ${run} RESULT_VARIABLE status OUTPUT_FILE /dev/full ERROR_VARIABLE err)
  if(NOT status STREQUAL "1" OR NOT err STREQUAL "Unable to write to standard output.\n")
    message(SEND_ERROR "fsi-study ${run} > /dev/full\n  status [${status}] expected [1]\n  stderr [${err}]")
  endif()
endforeach()

execute_process(COMMAND ${FSI_STUDY} --help RESULT_VARIABLE status OUTPUT_VARIABLE help)
foreach(usage "fsi-study distance LAT_A LON_A LAT_B LON_B" "fsi-study locator LOC1 LOC2")
  string(FIND "${help}" "${usage}" at)
  if(NOT status EQUAL 0 OR at EQUAL -1)
    message(SEND_ERROR "--help does not mention '${usage}'")
  endif()
endforeach()
