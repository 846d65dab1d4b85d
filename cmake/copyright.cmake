# copyright.cmake: the Debian copyright file (machine-readable format) from the program's
# LICENSE and the fonts' OFL.txt, at build time. Run with -DSOURCE=<tree> -DOUTPUT=<file>.
cmake_minimum_required(VERSION 3.25)

# license_text(<file> <var>): the licence as the format's continuation lines.
function(license_text file out)
  file(READ ${file} text)
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
  string(REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n.\n\n" "\n.\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text " ${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

license_text(${SOURCE}/LICENSE mit)
license_text(${SOURCE}/data/fonts/OFL.txt ofl)
# The licence texts start with their titles, which the format's License lines carry.
file(WRITE ${OUTPUT}
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: trelan-demo
Upstream-Contact: TRELAN Test Instruments <demo@trelan.example>

Files: *
Copyright: the TRELAN demo developers
License: Expat

Files: data/fonts/*
Copyright: 2010-2014 Dimitar Toshkov Zhekov (the letters, digits and signs);
 the TRELAN demo developers (the instrument symbols)
License: OFL-1.1
Comment: font 3 is derived from an OFL font; see data/fonts/README.md.

License: Expat
${mit}

License: OFL-1.1
${ofl}
")
