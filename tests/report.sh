# How an end-to-end test reports: "ok -" and "FAIL -" lines, a count at the end, and an
# abort that ends the test when a precondition fails. Sourced by the tests' libraries, which
# call report_end from their exit trap once they have stopped what they started.
FAILURES=0
PASSES=0

report_end() { # the test's exit status
  echo "$PASSES passed, $FAILURES failed"
  [ "$FAILURES" -eq 0 ] && [ "$1" -eq 0 ] && exit 0
  exit 1
}
trap 'exit 1' INT TERM HUP
# A precondition that failed inside a command substitution ends the test's own shell too.
trap 'FAILURES=$((FAILURES + 1)); exit 1' USR1

ok() { PASSES=$((PASSES + 1)); echo "ok - $*"; }
fail() { FAILURES=$((FAILURES + 1)); echo "FAIL - $*"; }
# abort MESSAGE: a precondition failed; nothing after it could be checked, so the test ends.
abort() {
  if [ "$BASHPID" != "$$" ]; then
    echo "FAIL - $*" >&2 # stdout may be what the caller captures
    kill -USR1 $$
    exit 1
  fi
  echo "FAIL - $*"
  FAILURES=$((FAILURES + 1))
  exit 1
}
check() { # description, command...
  local what=$1; shift
  if "$@"; then ok "$what"; else fail "$what"; fi
}
check_eq() { # description, actual, expected
  if [ "$2" = "$3" ]; then ok "$1"; else fail "$1: got '$2', expected '$3'"; fi
}
