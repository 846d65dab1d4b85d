# The build setting of the demo WLAN password: which values configure refuses, and the bytes
# the generated header carries for the ones it takes (quotes and backslashes stay data).
include(${TRELAN_SOURCE_DIR}/cmake/assets/demo_wlan_password.cmake)

# Functions, not macros: a macro would parse the values a second time.
set(failures "")
function(expect_refused label value says)
  trelan_check_wlan_password("${value}" error)
  if(NOT error MATCHES "${says}")
    set(failures "${failures}${label}: got '${error}'\n" PARENT_SCOPE)
  endif()
endfunction()
function(expect_bytes label value bytes)
  trelan_check_wlan_password("${value}" error)
  trelan_wlan_password_header("${value}" header)
  string(FIND "${header}" "= {${bytes}0x00};" at)
  if(error OR at LESS 0)
    set(failures "${failures}${label}: error '${error}', header:\n${header}\n" PARENT_SCOPE)
  endif()
endfunction()

expect_refused("empty" "" "1 to 31 characters long; the value given has 0")
expect_refused("32 characters" "abcdefghijklmnopqrstuvwxyz012345" "given has 32")
expect_refused("40 characters" "abcdefghijklmnopqrstuvwxyz0123456789ABCD" "given has 40")
expect_refused("a tab" "ab\tcd" "only printable ASCII")
expect_refused("a line end" "ab\ncd" "only printable ASCII")
string(ASCII 195 169 e_acute)
expect_refused("a non-ASCII letter" "caf${e_acute}" "only printable ASCII")

expect_bytes("the default" "demo-wlan" "0x64, 0x65, 0x6d, 0x6f, 0x2d, 0x77, 0x6c, 0x61, 0x6e, ")
expect_bytes("quote and backslash" "ab\"c\\d" "0x61, 0x62, 0x22, 0x63, 0x5c, 0x64, ")
expect_bytes("code-like" "\");int x(" "0x22, 0x29, 0x3b, 0x69, 0x6e, 0x74, 0x20, 0x78, 0x28, ")
expect_bytes("a semicolon" "a;b" "0x61, 0x3b, 0x62, ")
expect_bytes("31 characters" "abcdefghijklmnopqrstuvwxyz01234"
             "0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x6b, 0x6c, 0x6d, 0x6e, \
0x6f, 0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x30, 0x31, 0x32, \
0x33, 0x34, ")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
