#!/usr/bin/env bash
# doc/limits.md names, after the words "not built:", the classes the system does not have, each in
# backticks (`CWndTraining`). This fails, naming the page's line, when src/ defines one of them: the
# limit is stale and the page must be mended.
#
# A class counts as defined by `class Name` or `struct Name` followed by a base list, a body or the line's
# end (a forward declaration does not count), or by a use of a src/ macro whose body defines
# `class <its parameter>` (FRAME_WINDOW_DECLARE(CWndX) and the like).
#
# After the words "used by nothing:" the page names, in backticks, what the system has but nothing
# reaches: a class (`CGestureControl`) or a static function (`CModel3D::LoadAsset`). This fails when
# src/ reaches one of them:
# - a class, when a file of src/ that neither defines the class nor one of its members (a line that
#   begins, unindented, with the definition) names it, outside
#   a string handed to `DeleteFrame`, `FindFrame` or `IsOpenFrame` (closing or looking up a window that
#   nothing opens is not opening it);
# - a function `C::F`, when a line of src/ calls `C::F(` from inside a body (indented) or takes `&C::F`.
#
# What it cannot check: any other claim of the page (that a record has no field, that a call is only
# recorded, that a member nothing sets stays unset), a missing class the page does not mark, a member
# function reached through an object, a message named as missing, and a class made by a macro that
# reaches `class` only through another macro. Before the page it checks itself on a small tree of its
# own, so that a parser gone blind fails too.
set -u
root=${1:?the source root}

# The names src/ defines, one a line.
defined_classes() { # source folder
  find "$1" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) -print0 | xargs -0 cat | awk '
    function trim(t) { sub(/^[ \t]+/, "", t); sub(/[ \t]+$/, "", t); return t }
    # A macro definition and its continuation lines: which of its parameters the body makes a class of.
    in_macro {
      body = body " " $0
      if ($0 !~ /\\[ \t]*$/) { end_macro(); in_macro = 0 }
      next
    }
    /^[ \t]*#[ \t]*define[ \t]+[A-Z_][A-Z0-9_]*\(/ {
      line = $0
      sub(/^[ \t]*#[ \t]*define[ \t]+/, "", line)
      name = line; sub(/\(.*/, "", name)
      params = line; sub(/^[^(]*\(/, "", params); sub(/\).*/, "", params)
      np = split(params, param, ",")
      for (i = 1; i <= np; i++) param[i] = trim(param[i])
      body = line; sub(/^[^)]*\)/, "", body)
      if ($0 ~ /\\[ \t]*$/) in_macro = 1; else end_macro()
      next
    }
    function end_macro(   i, rest) {
      for (i = 1; i <= np; i++) {
        rest = body
        while (match(rest, "(class|struct)[ \t]+" param[i] "[ \t]*[^ \t;A-Za-z0-9_]")) {
          if (substr(rest, RSTART + RLENGTH - 1, 1) != ";") { makes[name] = makes[name] " " i; break }
          rest = substr(rest, RSTART + RLENGTH)
        }
      }
    }
    {
      line = $0
      if (match(line, /^[ \t]*(template[ \t]*<[^>]*>[ \t]*)?(class|struct)[ \t]+(\[\[[^]]*\]\][ \t]+)?C[A-Za-z0-9_]+/)) {
        head = substr(line, RSTART, RLENGTH); tail = substr(line, RSTART + RLENGTH)
        if (tail !~ /^[A-Za-z0-9_]/ && tail !~ /^[ \t]*;/) {
          match(head, /C[A-Za-z0-9_]+$/); print substr(head, RSTART, RLENGTH)
        }
      }
      uses[++nuses] = line
    }
    END {
      for (u = 1; u <= nuses; u++) {
        line = uses[u]
        for (m in makes) {
          rest = line
          while (match(rest, "(^|[^A-Za-z0-9_])" m "[ \t]*\\(")) {
            args = substr(rest, RSTART + RLENGTH); sub(/\).*/, "", args)
            na = split(args, arg, ",")
            split(makes[m], index_list, " ")
            for (k in index_list) { i = index_list[k] + 0; if (i >= 1 && i <= na) print trim(arg[i]) }
            rest = substr(rest, RSTART + RLENGTH)
          }
        }
      }
    }' | grep -E '^C[A-Za-z0-9_]+$' | sort -u
}

# "LINE NAME" for each name the page marks after MARKER ("not built:", "used by nothing:"). A list
# item, a heading or a paragraph ends the marking that its marker began; the marked names may wrap onto
# the item's next lines.
marked_names() { # page, marker
  awk -v marker="$2" '
    /^[ \t]*$/ || /^#/ || /^- / { marking = 0 }
    {
      rest = $0
      if (!marking) {
        lower = tolower(rest)
        at = index(lower, marker)
        if (!at) next
        marking = 1
        rest = substr(rest, at + length(marker))
      }
      while (match(rest, /`C[A-Za-z0-9_]+(::[A-Za-z0-9_]+)?`/)) {
        print NR, substr(rest, RSTART + 1, RLENGTH - 2)
        rest = substr(rest, RSTART + RLENGTH)
      }
    }' "$1"
}
marked_classes() { marked_names "$1" "not built:"; }

# The places in SOURCES that reach NAME (a class or C::F), one "file:line: text" a line.
reaches() { # source folder, name
  local sources=$1 name=$2
  if [[ $name == *::* ]]; then
    grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' \
      "(^[ \t]+.*[^A-Za-z0-9_]|^[ \t]+)${name}[ \t]*\(|&${name}([^A-Za-z0-9_]|$)" "$sources"
    return 0
  fi
  local own
  own=$(grep -rlE --include='*.h' --include='*.hpp' --include='*.cpp' \
    "(class|struct)[ \t]+${name}([ \t]*[:{]|[ \t]+final|[ \t]*$)|^([^ \t].*[^A-Za-z0-9_])?${name}::" "$sources")
  grep -rnwE --include='*.h' --include='*.hpp' --include='*.cpp' "$name" "$sources" |
    grep -vF -f <(printf '%s:\n' $own) |
    grep -vE "(DeleteFrame|FindFrame|IsOpenFrame)\(\"${name}\"\)" || true
}

# Prints one line for each name the page marks as used by nothing that the sources reach.
check_unused() { # page, source folder
  local page=$1 sources=$2 found=0 line name hits
  while read -r line name; do
    [ -n "$name" ] || continue
    hits=$(reaches "$sources" "$name")
    if [ -n "$hits" ]; then
      echo "FAIL $page:$line says nothing uses $name, but:"
      echo "$hits" | sed 's/^/    /'
      found=1
    fi
  done < <(marked_names "$page" "used by nothing:")
  return $found
}

# Prints one line for each marked class that the sources define; fails when there is one, or when the
# page marks none (nothing would be checked).
check() { # page, source folder
  local page=$1 sources=$2 marked found=0 line name
  marked=$(marked_classes "$page")
  if [ -z "$marked" ]; then
    echo "FAIL $page marks no class as not built: nothing is checked"
    return 1
  fi
  local defined
  defined=$(defined_classes "$sources")
  while read -r line name; do
    if grep -qxF "$name" <<<"$defined"; then
      echo "FAIL $page:$line says $name is not built, but $sources defines it"
      found=1
    fi
  done <<<"$marked"
  return $found
}

# The check on a tree of its own: a class defined plainly and one made by a macro are found, wrapped
# or not; a forward declaration and a class the tree lacks are not.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/src/ui"
cat >"$scratch/src/ui/Windows.h" <<'EOF'
class CForwardOnly;
#define WINDOW_DECLARE(cls)                \
    class cls;                             \
    class cls : public CFrameLayer {       \
    };
class CPlainWindow final : public CFrameLayer {
};
WINDOW_DECLARE(CMacroWindow)
class CIdleWindow : public CFrameLayer {
    static CIdleWindow* Load(const char* path);
};
class CLonePopup : public CFrameLayer {};
EOF
cat >"$scratch/src/ui/Idle.cpp" <<'EOF'
CIdleWindow* CIdleWindow::Load(const char* path) {
    return nullptr;
}
EOF
cat >"$scratch/src/ui/Caller.cpp" <<'EOF'
void Close() {
    CRootLayer::GetInstance()->DeleteFrame("CLonePopup");
    CIdleWindow::Load("a");
}
EOF
cat >"$scratch/limits.md" <<'EOF'
# Limits

- The plain window is not built. Not built: `CPlainWindow`.
- Neither is the other. Not built:
  `CForwardOnly`, `CAbsentWindow` and
  `CMacroWindow`.
- A built window `CNamedOnly` named outside a marking.
- A popup closed, never opened. Used by nothing: `CLonePopup`.
- A loader and its window. Used by nothing: `CIdleWindow::Load`,
  `CIdleWindow`.
EOF
self=$(check "$scratch/limits.md" "$scratch/src")
expected="FAIL $scratch/limits.md:3 says CPlainWindow is not built, but $scratch/src defines it
FAIL $scratch/limits.md:6 says CMacroWindow is not built, but $scratch/src defines it"
if [ "$self" != "$expected" ]; then
  echo "FAIL the check misreads its own small tree; it printed:"
  echo "$self" | sed 's/^/    /'
  exit 1
fi
self=$(check_unused "$scratch/limits.md" "$scratch/src")
expected="FAIL $scratch/limits.md:9 says nothing uses CIdleWindow::Load, but:
    $scratch/src/ui/Caller.cpp:3:    CIdleWindow::Load(\"a\");
FAIL $scratch/limits.md:10 says nothing uses CIdleWindow, but:
    $scratch/src/ui/Caller.cpp:3:    CIdleWindow::Load(\"a\");"
if [ "$self" != "$expected" ]; then
  echo "FAIL the used-by-nothing check misreads its own small tree; it printed:"
  echo "$self" | sed 's/^/    /'
  exit 1
fi

failed=0
check "$root/doc/limits.md" "$root/src" || failed=1
check_unused "$root/doc/limits.md" "$root/src" || failed=1
[ "$failed" = 0 ] || exit 1
if [ -z "$(marked_names "$root/doc/limits.md" "used by nothing:")" ]; then
  echo "FAIL $root/doc/limits.md marks nothing as used by nothing: nothing is checked"
  exit 1
fi
echo "limits: no class the page marks as not built is defined in src/, and src/ reaches nothing it marks as used by nothing"
