#!/usr/bin/env bash
# Runs one test of the sanitized build, and passes on its output and its verdict but for one case. Now and then, on a
# busy machine, the leak checker's own tracer crashes while it stops the process's threads at exit ("Tracer caught
# signal 11"), after the test has passed. That says nothing of the game, so such a run is tried once more and the second
# verdict stands, leak check and all. Leaks found, and every other failure, stand at once. Whether the tracer crashes can
# follow from how the process's memory lies, which its arguments change, so the second run is given one more that
# changes nothing else.
set -u
log=$(mktemp)
test=
trap 'rm -f "$log"' EXIT
trap '[[ -n $test ]] && kill "$test" 2>/dev/null; cat "$log"; exit 143' TERM INT

run() {
    "$@" >"$log" 2>&1 &
    test=$!
    wait "$test"
    status=$?
    test=
    cat "$log"
}

run "$@"
if ((status != 0)) && grep -q '^\[  PASSED  \]' "$log" && grep -q 'LeakSanitizer has encountered a fatal error' "$log"
then
    echo "The leak checker failed on its own after the test had passed: the test runs once more."
    run "$@" --gtest_color=no
fi
exit "$status"
