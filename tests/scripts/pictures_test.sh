#!/usr/bin/env bash
# The pictures script on a tree of its own (a README and a page of doc/ showing pictures of doc/run/) and
# a run's screenshots folder written here: it copies exactly the pictures shown, from a run that reached
# its end and took all of them, and otherwise copies nothing; its arguments are read first.
set -u
script=${1:?the pictures script}
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts" "$tree/doc/run" "$tree/doc/guide" "$tree/run"
cp "$script" "$tree/scripts/pictures"
printf '| ![walk](doc/run/field-04-walk.png) | ![fight](doc/run/field-05-fight.png) |\nnamed as `doc/run/NAME.png`\n' \
  > "$tree/README.md"
printf 'The party: ![party](../run/session-14-party.png), not ![logo](../logo.png) nor doc/run/field-06-drop.png\n' \
  > "$tree/doc/guide/party.md"
echo old > "$tree/doc/run/field-04-walk.png"
echo gone > "$tree/doc/run/field-01-loading.png"
for name in field-04-walk field-05-fight session-14-party field-06-drop; do echo "$name of the run" > "$tree/run/$name.png"; done
reached='<p>The road reached its end.</p>'

pictures() { # expected exit, expected text, args...
  local want=$1 text=$2
  shift 2
  local out status
  out=$(cd / && "$tree/scripts/pictures" "$@" 2>&1)
  status=$?
  [ "$status" -eq "$want" ] || fail "pictures $*: exit $status, not $want: $out"
  grep -qF -- "$text" <<<"$out" || fail "pictures $*: no \"$text\" in: $out"
}
unchanged() { # what
  [ "$(cat "$tree/doc/run/field-04-walk.png")" = old ] || fail "$1: a picture was copied"
  [ ! -f "$tree/doc/run/field-05-fight.png" ] || fail "$1: a picture was copied"
}

pictures 0 "usage: scripts/pictures" --help
pictures 2 "pictures: unknown option --bogus" --bogus
pictures 2 "pictures: --from takes a folder" --from
pictures 1 "holds no run's pictures (no index.html)" --from "$tree/run"
unchanged "no index"
echo '<p>The road failed at field-road.play: line 9.</p>' > "$tree/run/index.html"
pictures 1 "did not reach its end: no picture copied" --from "$tree/run"
unchanged "a failed run"
echo "$reached" > "$tree/run/index.html"
rm "$tree/run/session-14-party.png"
pictures 1 "took no session-14-party: no picture copied" --from "$tree/run"
unchanged "a picture missing"
echo "session-14-party of the run" > "$tree/run/session-14-party.png"
pictures 0 "pictures: 3 pictures copied from $tree/run" --from "$tree/run"
for name in field-04-walk field-05-fight session-14-party; do
  [ "$(cat "$tree/doc/run/$name.png" 2>/dev/null)" = "$name of the run" ] || fail "doc/run/$name.png is not the run's"
done
[ ! -f "$tree/doc/run/field-06-drop.png" ] || fail "a picture no page shows was copied"
[ -f "$tree/doc/run/field-01-loading.png" ] || fail "a picture no page shows was removed"
pictures 0 "pictures: doc/run/field-01-loading.png is shown nowhere" --from "$tree/run"
# A folder named from where the script is called.
out=$(cd "$tree" && scripts/pictures --from run 2>&1) || fail "a folder named from the caller's place: $out"
[ "$failures" -eq 0 ] && echo "pictures: copied as they should"
exit $((failures > 0))
