#!/usr/bin/env bash
# The Debian change log's date, worked out from the release date, against
# date(1): the release itself as configured, then dates where a day-of-week
# rule goes wrong (January and February, leap days, century years).
#   releasedate_check.sh <releasedate.cmake> <release date> <change log date>
set -uo pipefail
script=$1 release=$2 configured=$3
expected() { LC_ALL=C date -u -d "$1 12:00" '+%a, %d %b %Y %H:%M:%S +0000'; }
failed=0
if [ "$configured" != "$(expected "$release")" ]; then
  echo "FAIL: the change log says \"$configured\" for $release, date(1) \"$(expected "$release")\""
  failed=1
fi
for day in "$release" 2024-01-01 2024-02-29 2024-03-01 2025-02-28 2000-02-29 2100-03-01 \
           1999-12-31 2027-01-10 2030-07-14; do
  got=$(cmake -DDATE="$day" -P "$script" 2>&1)
  if [ "$got" != "$(expected "$day")" ]; then
    echo "FAIL: $day gives \"$got\", date(1) \"$(expected "$day")\""
    failed=1
  fi
done
exit "$failed"
