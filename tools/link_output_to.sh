#!/bin/sh
# link_output_to.sh FILE COMMAND...: runs a link command with its standard output in FILE (the
# page's Asyncify account, which the linker prints there); its errors still reach the build.
out=$1
shift
"$@" >"$out"
