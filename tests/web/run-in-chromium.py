#!/usr/bin/python3
"""Runs a web test program (a .js beside its .wasm) in a page of headless Chromium.

    run-in-chromium.py [--timeout S] [--shard I/N] [--scale F] PROGRAM.js [ARGUMENT ...]

The program's folder is served on 127.0.0.1 only, to a page made here that
runs the program with the arguments. What the program prints comes out on
stdout and stderr, and the exit code is the program's. The driver's requests
(tests/web/Driver.h) are carried out here through the DevTools protocol. After
--timeout seconds Chromium is stopped and the run fails, saying so.
"""

import argparse
import base64
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402

RUNNER_PAGE = "/__tessaro_runner__.html"

# The program does not run main by itself: the page calls it and awaits its
# return value, which Asyncify would otherwise lose once main has slept.
PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Test</title><link rel="stylesheet" href="tessaro.css"></head>
<body style="margin: 0">
<script>
var Module = {
  noInitialRun: true,
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
  // The environment gtest reads (its sharding); a program that reads none has no ENV.
  preRun: [() => { if (typeof ENV !== "undefined") Object.assign(ENV, %(environment)s); }],
  onAbort: (what) => tessaroRunner(JSON.stringify({ kind: "abort", what: String(what) })),
  onRuntimeInitialized: async () => {
    const args = %(arguments)s;
    const argv = _malloc(4 * (args.length + 1));
    args.forEach((arg, i) => {
      const size = lengthBytesUTF8(arg) + 1;
      const text = _malloc(size);
      stringToUTF8(arg, text, size);
      HEAP32[(argv >> 2) + i] = text;
    });
    HEAP32[(argv >> 2) + args.length] = 0;
    let code;
    try {
      code = await ccall("main", "number", ["number", "number"], [args.length, argv], { async: true });
    } catch (error) {
      if (typeof ExitStatus !== "undefined" && error instanceof ExitStatus) {
        code = error.status;
      } else {
        // A C++ exception nobody caught arrives as the number of its object.
        const what = typeof error === "number" ? "an uncaught C++ exception" : String(error && error.stack || error);
        tessaroRunner(JSON.stringify({ kind: "abort", what: what }));
        return;
      }
    }
    tessaroRunner(JSON.stringify({ kind: "exit", code: code }));
  },
};
window.addEventListener("error", (event) =>
  tessaroRunner(JSON.stringify({ kind: "abort", what: "uncaught: " + event.message })));
window.addEventListener("unhandledrejection", (event) =>
  tessaroRunner(JSON.stringify({ kind: "abort", what: "unhandled rejection: " + String(event.reason) })));
</script>
<script src="%(program)s"></script>
</body></html>
"""


def print_console(level, text):
    stream = sys.stderr if level in ("error", "warning", "assert") else sys.stdout
    stream.write(text + "\n")
    stream.flush()


def carry_out(browser, request):
    """Does what the driver asked; the answer the page awaits."""
    action = request["action"]
    try:
        if action == "key":
            browser.key(request["key"], request["modifiers"], request["held"])
        elif action == "click":
            browser.click(request["x"], request["y"])
        elif action == "move":
            browser.move(request["x"], request["y"])
        elif action == "screenshot":
            width, height, rgba = browser.screenshot(request["x"], request["y"], request["width"],
                                                     request["height"])
            return {"width": width, "height": height, "pixels": base64.b64encode(rgba).decode("ascii")}
        else:
            return {"error": "unknown request %r" % action}
    except chromium.ProtocolError as error:
        return {"error": str(error)}
    return {}


def run(program, arguments, environment, timeout, scale):
    deadline = time.monotonic() + timeout
    folder, name = os.path.split(os.path.abspath(program))
    page = PAGE % {"program": name, "arguments": json.dumps([name] + arguments),
                   "environment": json.dumps(environment)}
    server = chromium.FolderServer(folder, {RUNNER_PAGE: page})
    browser = None
    try:
        browser = chromium.Browser(scale=scale, deadline=deadline, on_console=print_console)
        browser.call("Runtime.enable")
        browser.call("Page.enable")
        # Headless, the page would get the focus only some time after it loads.
        browser.call("Emulation.setFocusEmulationEnabled", enabled=True)
        browser.call("Runtime.addBinding", name="tessaroRunner")
        browser.call("Page.navigate", url=server.origin + RUNNER_PAGE)
        while True:
            event = browser.next_event({"Runtime.bindingCalled", "Runtime.exceptionThrown", "Inspector.targetCrashed"})
            if event["method"] == "Inspector.targetCrashed":
                print("run-in-chromium: the page crashed", file=sys.stderr)
                return 1
            if event["method"] == "Runtime.exceptionThrown":
                details = event["params"]["exceptionDetails"]
                print("run-in-chromium: uncaught in the page: %s"
                      % details.get("exception", {}).get("description", details.get("text")), file=sys.stderr)
                return 1
            message = json.loads(event["params"]["payload"])
            if message["kind"] == "exit":
                return message["code"]
            if message["kind"] == "abort":
                print("run-in-chromium: the program aborted: %s" % message["what"], file=sys.stderr)
                return 1
            if message["kind"] == "driver":
                answer = carry_out(browser, message["request"])
                browser.call("Runtime.evaluate", expression="tessaroDriverAnswer(%d, %s)"
                             % (message["id"], json.dumps(answer)))
    except chromium.Timeout:
        print("run-in-chromium: %s did not finish within %g s; Chromium stopped" % (name, timeout),
              file=sys.stderr)
        return 1
    finally:
        if browser is not None:
            browser.close()
        server.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--timeout", type=float, default=110)
    parser.add_argument("--shard", help="I/N: run the I-th of N shards of the program's tests")
    parser.add_argument("--scale", default="1", help="the screen's device pixel ratio")
    parser.add_argument("program")
    parser.add_argument("arguments", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    environment = {}
    if options.shard:
        index, total = options.shard.split("/")
        environment = {"GTEST_SHARD_INDEX": index, "GTEST_TOTAL_SHARDS": total}
    sys.exit(run(options.program, options.arguments, environment, options.timeout, options.scale))


if __name__ == "__main__":
    main()
