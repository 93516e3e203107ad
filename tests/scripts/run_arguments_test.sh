#!/usr/bin/env bash
# The run command's arguments, read before anything is built: --help prints the usage and exits 0, an
# unknown option or an option without its value says so and exits 2, and none of them starts a build or
# touches the run's log.
set -u
run=${1:?the run script}
failures=0
check() { # what, expected exit, expected text in the output, args...
  local what=$1 want=$2 text=$3
  shift 3
  local out status
  out=$("$run" "$@" 2>&1)
  status=$?
  if [ "$status" -ne "$want" ]; then
    echo "FAIL $what: exit $status, not $want"; failures=$((failures + 1))
  fi
  if ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL $what: no \"$text\" in:"; echo "$out" | sed 's/^/    /'; failures=$((failures + 1))
  fi
  if grep -qE 'building|the full log is' <<<"$out"; then
    echo "FAIL $what: it went on to the build"; failures=$((failures + 1))
  fi
}
check "--help" 0 "usage: scripts/run" --help
check "-h" 0 "--no-screenshots  writes no pictures" -h
check "an unknown option" 2 "run: unknown option --bogus" --bogus
check "a stray word" 2 "run: unknown option field" field
check "--play without a file" 2 "run: --play takes a value" --play
check "--play followed by an option" 2 "run: --play takes a value" --play --frames 10
check "--scenario without a name" 2 "run: --scenario takes a value" --play scripts/login-road.play --scenario
check "--frames without a count" 2 "run: --frames takes a value" --frames
check "-j without a number" 2 "run: -j takes a whole number" -j
check "-j of no jobs" 2 "run: -j takes a whole number" -j 0 --play scripts/login-road.play
check "-h after -j" 0 "-j N" -j 4 -h
check "a script that is not there" 2 "run: no player script no/such.play" --play no/such.play
scripts=$(mktemp -d)
trap 'rm -rf "$scripts"' EXIT
printf '# after: no/such.play\nend\n' > "$scripts/lost.play"
check "a road that goes on from one that is not there" 2 \
  "run: no player script no/such.play (the road $scripts/lost.play goes on from)" --play "$scripts/lost.play"
printf '# after: %s\nend\n' "$scripts/b.play" > "$scripts/a.play"
printf '# after: %s\nend\n' "$scripts/a.play" > "$scripts/b.play"
check "roads that go on from each other" 2 "run: the roads $scripts/" --play "$scripts/a.play"
[ "$failures" -eq 0 ] && echo "run arguments: all read as they should"
exit $((failures > 0))
