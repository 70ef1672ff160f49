"""What the browsers the tests drive have in common: a headless browser process
with a fresh profile of its own, and the WebSocket its protocol speaks over.

chromium.py (the DevTools protocol) and firefox.py (WebDriver BiDi) each start
their browser, connect and speak its protocol; this keeps the process, the
deadline and the socket's reading in one place.
"""

import json
import os
import shutil
import signal
import subprocess
import tempfile
import time

import websocket


class Timeout(Exception):
    pass


class ProtocolError(Exception):
    pass


class BrowserProcess:
    """A headless browser in a process group of its own, with a fresh profile that close() removes."""

    NAME = "the browser"

    def __init__(self, deadline, on_console, profile_prefix):
        self.deadline = deadline
        self.on_console = on_console or (lambda level, text: None)
        self.profile = tempfile.mkdtemp(prefix=profile_prefix)
        self.process = None
        self.socket = None
        self.next_id = 0
        self.events = []

    def _start(self, command, env=None):
        self.process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, start_new_session=True, env=env)

    def _remaining(self):
        if self.deadline is None:
            return 60
        left = self.deadline - time.monotonic()
        if left <= 0:
            raise Timeout()
        return left

    def _wait_for_profile_file(self, name, read_port):
        """The port the browser writes into its profile's file `name` once it listens, as read_port reads it."""
        path = os.path.join(self.profile, name)
        while True:
            self._remaining()
            if self.process.poll() is not None:
                raise ProtocolError("%s ended at start-up with %s" % (self.NAME, self.process.returncode))
            try:
                with open(path) as f:
                    port = read_port(f.read())
                if port:
                    return port
            except (FileNotFoundError, ValueError, KeyError):
                pass
            time.sleep(0.02)

    def close(self):
        if self.socket is not None:
            try:
                self.socket.close()
            except Exception:
                pass
            self.socket = None
        if self.process is not None:
            if self.process.poll() is None:
                try:
                    os.killpg(self.process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def _receive(self):
        """The next message, or None when none came within a short while."""
        self._remaining()
        try:
            text = self.socket.recv()
        except websocket.WebSocketTimeoutException:
            return None
        if not text:
            raise ProtocolError("%s closed the connection" % self.NAME)
        return json.loads(text)

    def _is_event(self, message):
        raise NotImplementedError

    def _handle_event(self, message):
        raise NotImplementedError

    def _error_of(self, answer):
        """What went wrong, as the protocol's answer to a command says; None when it went right."""
        raise NotImplementedError

    def call(self, method, **params):
        """Sends a command and waits for its answer, taking in the events that come before it."""
        self.next_id += 1
        ident = self.next_id
        self.socket.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = self._receive()
            if message is None:
                continue
            if self._is_event(message):
                self._handle_event(message)
            elif message.get("id") == ident:
                error = self._error_of(message)
                if error is not None:
                    raise ProtocolError("%s: %s" % (method, error))
                return message.get("result", {})

    def pump(self):
        """Takes in the events that have arrived, without waiting for more."""
        self.socket.settimeout(0.01)
        try:
            message = self._receive()
            while message is not None:
                if self._is_event(message):
                    self._handle_event(message)
                message = self._receive()
        finally:
            self.socket.settimeout(1)
