"""The "ok:" and "FAIL:" lines the browser runs print, one per check, and their count."""

failures = 0


def ok(text):
    print("ok: " + text, flush=True)


def fail(text):
    global failures
    failures += 1
    print("FAIL: " + text, flush=True)


def expect_equal(what, expected, actual):
    if expected == actual:
        ok("%s is %r" % (what, actual))
    else:
        fail("%s: expected %r, got %r" % (what, expected, actual))


class Die(Exception):
    """A check after which the run cannot go on."""
