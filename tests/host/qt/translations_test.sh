#!/bin/sh
# Refreshes a copy of each of the window's .ts files from the sources as the lupdate step
# does and fails on any string without its translation or any translation of a string gone.
# translations_test.sh LUPDATE SOURCE_ROOT LUPDATE_ARGUMENTS...
set -eu
lupdate=$1
root=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"
status=0
found=0
for ts in data/translations/trelan_*.ts; do
  found=1
  copy="$work/$(basename "$ts")"
  cp "$ts" "$copy"
  "$lupdate" -silent "$@" -ts "$copy"
  if grep -n -B3 'type="unfinished"\|type="vanished"\|type="obsolete"' "$copy"; then
    echo "$ts: strings above lack a translation or are no longer in the sources" >&2
    status=1
  fi
  if grep -q '<translation></translation>\|<translation/>' "$copy"; then
    echo "$ts: an empty translation" >&2
    status=1
  fi
done
[ "$found" = 1 ] || { echo "no translations found" >&2; exit 1; }
exit $status
