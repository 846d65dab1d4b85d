# metainfo.cmake: the AppStream metainfo from its template, with the version, the release date
# and the screenshot's size read from the PNG the build rendered. Run with -DTEMPLATE= -DOUTPUT=
# -DVERSION= -DRELEASE_DATE= -DSCREENSHOT=<trelan-demo-window.png>.
cmake_minimum_required(VERSION 3.25)
# A PNG starts with its 8-byte signature and the IHDR chunk: length, type, then the width and
# the height as 32-bit big-endian numbers at bytes 16 and 20.
file(READ ${SCREENSHOT} header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
string(SUBSTRING "${header}" 24 8 chunk)
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT chunk STREQUAL "49484452")
  message(FATAL_ERROR "metainfo.cmake: ${SCREENSHOT} is not a PNG file")
endif()
string(SUBSTRING "${header}" 32 8 width_hex)
string(SUBSTRING "${header}" 40 8 height_hex)
math(EXPR SCREENSHOT_WIDTH "0x${width_hex}")
math(EXPR SCREENSHOT_HEIGHT "0x${height_hex}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
