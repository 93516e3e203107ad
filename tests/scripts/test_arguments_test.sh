#!/usr/bin/env bash
# The test command's arguments, read before anything is installed or built: --help prints the usage and
# exits 0, an unknown option or an option without its number says so and exits 2, and none of them
# starts a stage.
set -u
test_command=${1:?the test script}
failures=0
check() { # what, expected exit, expected text in the output, args...
  local what=$1 want=$2 text=$3
  shift 3
  local out status
  out=$("$test_command" "$@" 2>&1)
  status=$?
  if [ "$status" -ne "$want" ]; then
    echo "FAIL $what: exit $status, not $want"; failures=$((failures + 1))
  fi
  if ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL $what: no \"$text\" in:"; echo "$out" | sed 's/^/    /'; failures=$((failures + 1))
  fi
  if grep -qE '^test: \[' <<<"$out"; then
    echo "FAIL $what: it went on to a stage"; failures=$((failures + 1))
  fi
}
check "--help" 0 "usage: scripts/test" --help
check "-h after -j" 0 "-j N" -j 4 -h
check "an unknown option" 2 "test: unknown option --bogus" --bogus
check "a stray word" 2 "test: unknown option dev" dev
check "-j without a number" 2 "test: -j takes a whole number" -j
check "-j of no jobs" 2 "test: -j takes a whole number" -j 0
check "-j with a word" 2 "test: -j takes a whole number" -j many
check "--fuzz-seconds without a number" 2 "test: --fuzz-seconds takes a whole number" --fuzz-seconds
[ "$failures" -eq 0 ] && echo "test arguments: all read as they should"
exit $((failures > 0))
