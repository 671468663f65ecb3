# The verdict of a check's fixture case: with EXPECT empty the check must have passed (rc 0);
# otherwise it must have failed with an error matching the EXPECT regex.
function(expect_check_result rc err expect)
  if(NOT expect)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "the clean tree was refused:\n${err}")
    endif()
  elseif(rc EQUAL 0)
    message(FATAL_ERROR "the check passed; expected an error matching: ${expect}")
  elseif(NOT err MATCHES "${expect}")
    message(FATAL_ERROR "expected an error matching: ${expect}\ngot:\n${err}")
  endif()
endfunction()
