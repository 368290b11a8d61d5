"""The pieces the journey runs on: the local service, an X server, the client
under it, remote keys through xdotool, the service's admin interface and
screenshots. Every wait polls a condition against a deadline stretched by
JOURNEY_TIME_SCALE; every process started here is ended here, by pid."""

import json
import os
import re
import select
import shlex
import signal
import subprocess
import time
import urllib.request

import xwdpng

# PC keys standing for the remote (the client's desktop key filter).
REMOTE_KEYS = {
    "up": "Up", "down": "Down", "left": "Left", "right": "Right",
    "ok": "Return", "return": "Escape",
    "red": "F1", "green": "F2", "yellow": "F3", "blue": "F4", "done": "F5",
}


class StepFailed(Exception):
    pass


def time_scale():
    return float(os.environ.get("JOURNEY_TIME_SCALE", "1"))


class Process:
    """A child process started by us, ended by pid."""

    def __init__(self, name, argv, **kwargs):
        self.name = name
        self.popen = subprocess.Popen(argv, start_new_session=True, **kwargs)

    @property
    def pid(self):
        return self.popen.pid

    def running(self):
        return self.popen.poll() is None

    def stop(self, grace=5.0):
        if self.running():
            self.popen.send_signal(signal.SIGTERM)
            try:
                self.popen.wait(grace * time_scale())
            except subprocess.TimeoutExpired:
                self.popen.kill()
                self.popen.wait()
        return self.popen.returncode


class Harness:
    def __init__(self, build, workdir, shots):
        self.build = os.path.abspath(build)
        self.workdir = workdir
        self.shots = shots
        self.processes = []
        self.display = None
        self.client = None
        self.client_logs = []
        self.step = "start"
        self.log_seen = 0

    # ---- waiting -------------------------------------------------------
    def wait_for(self, what, condition, seconds=10.0, interval=0.1):
        """Polls condition() until it gives a true value; fails the step
        after seconds (times the scale)."""
        deadline = time.monotonic() + seconds * time_scale()
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise StepFailed("waited %.0f s for %s" % (seconds * time_scale(), what))
            if self.client and not self.client.running() and not getattr(self, "exit_expected", False):
                raise StepFailed("the client ended (exit %s) while waiting for %s"
                                 % (self.client.popen.returncode, what))
            time.sleep(interval)

    # ---- the service ---------------------------------------------------
    def start_service(self):
        service = Process("service", [os.path.join(self.build, "tools/service/murmelo-service"),
                                      "--https-port", "0", "--http-port", "0", "--ntp-port", "0",
                                      "--certs", os.path.join(self.build, "testca"), "--quiet"],
                          stdout=subprocess.PIPE, stderr=open(os.path.join(self.workdir, "service.log"), "w"))
        self.processes.append(service)
        ports = {}
        text = b""
        # The service draws its pictures before it listens: slow on a busy machine.
        deadline = time.monotonic() + 40 * time_scale()
        while len(ports) < 3 and time.monotonic() < deadline:
            ready, _, _ = select.select([service.popen.stdout], [], [], 0.2)
            if ready:
                chunk = os.read(service.popen.stdout.fileno(), 4096)
                if not chunk:
                    break
                text += chunk
                ports = {m.group(1).decode(): int(m.group(2))
                         for m in re.finditer(rb"(\w+) 127\.0\.0\.1:(\d+)\n", text)}
            elif not service.running():
                break
        if len(ports) < 3:
            raise StepFailed("the local service did not print its three ports")
        self.ports = ports
        self.admin = "http://127.0.0.1:%d/_admin/" % ports["http"]

    def admin_get(self, what):
        with urllib.request.urlopen(self.admin + what, timeout=5 * time_scale()) as answer:
            return json.loads(answer.read().decode("utf-8"))

    def admin_post(self, what, body):
        request = urllib.request.Request(self.admin + what, data=json.dumps(body).encode("utf-8"),
                                         method="POST", headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=5 * time_scale()) as answer:
            return json.loads(answer.read().decode("utf-8"))

    def new_requests(self):
        """The service's log entries since the last step's mark."""
        return self.admin_get("log")[self.log_seen:]

    def mark(self):
        self.log_seen = len(self.admin_get("log"))

    def wait_request(self, what, path, method=None, status=200, params=None, seconds=15.0):
        """Waits for a request to path (a suffix) since the mark, with the
        given parameters; returns the log entry."""
        def matches(entry):
            if not entry["path"].endswith(path) or (method and entry["method"] != method):
                return False
            if status is not None and entry["status"] != status:
                return False
            return all(entry["parameters"].get(k) == v for k, v in (params or {}).items())

        def found():
            return next((e for e in self.new_requests() if matches(e)), None)

        return self.wait_for(what, found, seconds)

    # ---- the X server and the client -------------------------------------
    def start_display(self, size="1280x720"):
        read_end, write_end = os.pipe()
        xvfb = Process("Xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0", size + "x24",
                                "-nolisten", "tcp", "-noreset"],
                       pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        self.processes.append(xvfb)
        # The number comes with a newline; closing our end before that kills Xvfb.
        text = b""
        deadline = time.monotonic() + 20 * time_scale()
        while not text.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([read_end], [], [], 0.2)
            chunk = os.read(read_end, 16) if ready else b""
            if ready and not chunk:
                break
            text += chunk
        os.close(read_end)
        number = text.decode().strip() if text.endswith(b"\n") else ""
        if not number:
            raise StepFailed("Xvfb did not report its display")
        self.display = ":" + number

    def x_env(self):
        env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb")
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def start_client(self, config, log_name):
        log_path = os.path.join(self.workdir, log_name)
        self.client_logs.append(log_path)
        wrapper = shlex.split(os.environ.get("JOURNEY_CLIENT_WRAPPER", ""))
        argv = wrapper + [os.path.join(self.build, "src/murmelo"), "--config", config, "--window", "1280x720"]
        log = open(log_path, "w")
        self.exit_expected = False
        self.client = Process("client", argv, stdout=log, stderr=subprocess.STDOUT, env=self.x_env(),
                              cwd=self.workdir)
        self.processes.append(self.client)
        self.window = self.wait_for("the client's window", self.find_window, 60)
        self.xdo("windowfocus", "--sync", self.window)

    def find_window(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.client.pid), "--name", "."],
                               env=self.x_env(), capture_output=True, text=True)
        windows = found.stdout.split()
        if not windows and os.environ.get("JOURNEY_CLIENT_WRAPPER"):
            # Under a wrapper the window belongs to the wrapped process.
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."],
                                   env=self.x_env(), capture_output=True, text=True)
            windows = found.stdout.split()
        return windows[-1] if windows else None

    def client_log(self):
        with open(self.client_logs[-1], errors="replace") as log:
            return log.read()

    def wait_client_log(self, what, pattern, seconds=15.0, since=0):
        regex = re.compile(pattern)
        return self.wait_for(what, lambda: regex.search(self.client_log(), since), seconds)

    def client_log_size(self):
        return len(self.client_log())

    def xdo(self, *args):
        subprocess.run(["xdotool"] + [str(a) for a in args], env=self.x_env(), check=True,
                       capture_output=True)

    def keys(self, *names, pause=0.15):
        """Presses remote keys one by one (names from REMOTE_KEYS)."""
        for name in names:
            self.xdo("key", REMOTE_KEYS[name])
            time.sleep(pause * time_scale())

    def type_text(self, text):
        """Letters and digits go straight to the on-screen keyboard."""
        self.xdo("type", "--delay", int(80 * time_scale()), text)

    def screenshot(self, name):
        dump = subprocess.run(["xwd", "-root", "-silent"], env=self.x_env(), check=True,
                              capture_output=True).stdout
        path = os.path.join(self.shots, name + ".png")
        with open(path, "wb") as png:
            png.write(xwdpng.convert(dump))
        return path

    def stop_all(self):
        for process in reversed(self.processes):
            process.stop()
        self.processes = []
