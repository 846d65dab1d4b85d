# The password of the built-in demo network "network1": checked when the build is configured
# and handed to the code as a list of bytes in a generated header, never as source text.

# Sets out_error to why value cannot be the password, or to "" when it can.
function(trelan_check_wlan_password value out_error)
  string(LENGTH "${value}" length)
  if(length LESS 1 OR length GREATER 31)
    set(error "TRELAN_DEMO_WLAN_PASSWORD must be 1 to 31 characters long; the value given has ${length}")
  elseif(NOT "${value}" MATCHES "^[ -~]+$")
    set(error "TRELAN_DEMO_WLAN_PASSWORD may hold only printable ASCII characters (space to '~')")
  else()
    set(error "")
  endif()
  set(${out_error} "${error}" PARENT_SCOPE)
endfunction()

# Sets out_text to the generated header for value (already checked).
function(trelan_wlan_password_header value out_text)
  string(HEX "${value}" hex)
  string(REGEX REPLACE "(..)" "0x\\1, " bytes "${hex}")
  set(${out_text} "// demo_wlan_password.h: generated from the build setting TRELAN_DEMO_WLAN_PASSWORD\n\
// (cmake/assets/demo_wlan_password.cmake); the password as bytes, zero-terminated.\n\
#pragma once\n\nconstexpr char kDemoWlanPasswordBytes[] = {${bytes}0x00};\n" PARENT_SCOPE)
endfunction()

# Included by a test script only for the functions above.
if(CMAKE_SCRIPT_MODE_FILE)
  return()
endif()

set(TRELAN_DEMO_WLAN_PASSWORD "demo-wlan" CACHE STRING
    "Password of the built-in demo WLAN network: 1 to 31 printable ASCII characters")
trelan_check_wlan_password("${TRELAN_DEMO_WLAN_PASSWORD}" TRELAN_WLAN_PASSWORD_ERROR)
if(TRELAN_WLAN_PASSWORD_ERROR)
  message(FATAL_ERROR "${TRELAN_WLAN_PASSWORD_ERROR}")
endif()
trelan_wlan_password_header("${TRELAN_DEMO_WLAN_PASSWORD}" TRELAN_WLAN_PASSWORD_HEADER)
# Written only when it changes, so that a new configure run rebuilds nothing needlessly.
file(CONFIGURE OUTPUT ${TRELAN_GENERATED_DIR}/demo_wlan_password.h
     CONTENT "${TRELAN_WLAN_PASSWORD_HEADER}")

add_test(NAME build.wlan_password_setting
         COMMAND ${CMAKE_COMMAND} -DTRELAN_SOURCE_DIR=${CMAKE_SOURCE_DIR}
                 -P ${CMAKE_SOURCE_DIR}/tests/cmake/wlan_password_test.cmake)
