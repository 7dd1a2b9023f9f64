#!/usr/bin/env python3
"""Whole-process start of the launcher beside its floor.

Runs the launcher (build/bin/ombrel-launcher) and a minimal Qt Quick program that does the same
road with Qt alone (build/bin/bench_launcherstart_minimal: a window, the one-second timer, the
update check against the registry stand-in, the start of the installed application, the end),
alternately, each from its own copy in a temporary application folder, against the registry
stand-in on 127.0.0.1:13000 serving the installed build (so both get APP_UP_TO_DATE and start it).
Prints, per program, the medians of the wall time less the one-second timer, of the CPU time
(user + system) and of the peak resident memory, and the launcher's ratios to the floor. A second
floor (build/bin/bench_launcherstart_registering) is the same program registering as many QML
types of each kind as the launcher's common module: the floor of that registration work, whose
cost in Qt grows with the number of meta-types already known.

With --instructions, each program also runs once under valgrind's callgrind, which counts the
instructions of the whole process (its threads included): a count that neither the machine's
load nor its speed changes, to compare builds run on different days or beside a build.

    python3 bench/launcher_start.py [--build build] [--runs 15] [--instructions]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TIMER_S = 1.0  # the window's start timer, waited by design
REGISTRY_PORT = 13000  # fixed by the update protocol


def parse_arguments():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(root, "build"), help="build folder (default: build)")
    parser.add_argument("--runs", type=int, default=15, help="measured runs of each program (default: 15)")
    parser.add_argument("--instructions", action="store_true",
                        help="also count each program's instructions once under valgrind's callgrind")
    return parser.parse_args()


def write_executable(path, text):
    with open(path, "w") as out:
        out.write(text)
    os.chmod(path, 0o755)


def start_registry(binary, builds, log_path):
    """The stand-in on the protocol's fixed port; waits while another run holds the port."""
    deadline = time.monotonic() + 120
    while True:
        log = open(log_path, "w")
        registry = subprocess.Popen([binary, "--builds", builds], stdout=log, stderr=subprocess.STDOUT)
        for _ in range(100):
            time.sleep(0.05)
            with open(log_path) as text:
                if "listening on" in text.read():
                    return registry
            if registry.poll() is not None:
                break
        registry.kill()
        registry.wait()
        if time.monotonic() > deadline:
            with open(log_path) as text:
                sys.exit("launcher_start: the registry stand-in did not start:\n" + text.read())
        print("(port %d busy, waiting)" % REGISTRY_PORT, file=sys.stderr)
        time.sleep(2)


def run_once(command, environment):
    """Wall seconds and the child's resource usage (CPU seconds, peak memory)."""
    started = time.perf_counter()
    child = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - started
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("launcher_start: %s ended with %d" % (command[0], os.waitstatus_to_exitcode(status)))
    return {
        "wall": (wall - TIMER_S) * 1000.0,
        "cpu": (usage.ru_utime + usage.ru_stime) * 1000.0,
        "rss": usage.ru_maxrss / 1024.0,
        "faults": usage.ru_minflt,
    }


def count_instructions(command, environment, work):
    """Instructions of the whole process, threads included, under callgrind (millions)."""
    out = os.path.join(work, "callgrind.%p")
    child = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] + command,
                           env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    for name in os.listdir(work):
        if name.startswith("callgrind."):
            os.remove(os.path.join(work, name))
    # The last count is the process's own: the child that starts the application forks from it.
    counts = [int(line.split()[-1].replace(",", "")) for line in child.stderr.splitlines() if "Collected" in line]
    if child.returncode != 0 or not counts:
        sys.exit("launcher_start: callgrind could not run %s:\n%s" % (command[0], child.stderr))
    return max(counts) / 1e6


def main():
    arguments = parse_arguments()
    bin_dir = os.path.join(arguments.build, "bin")
    programs = {
        "launcher": os.path.join(bin_dir, "ombrel-launcher"),
        "floor": os.path.join(bin_dir, "bench_launcherstart_minimal"),
        "floor+reg": os.path.join(bin_dir, "bench_launcherstart_registering"),
    }
    registry_binary = os.path.join(bin_dir, "ombrel-registry")
    for path in list(programs.values()) + [registry_binary]:
        if not os.access(path, os.X_OK):
            sys.exit("launcher_start: %s is missing (build the launcher, the registry and the benchmarks)" % path)

    environment = dict(os.environ)
    if not environment.get("DISPLAY") and not environment.get("WAYLAND_DISPLAY"):
        environment.update(QT_QPA_PLATFORM="offscreen", QT_QUICK_BACKEND="software")

    with tempfile.TemporaryDirectory(prefix="ombrel-start.") as work:
        app_dir = os.path.join(work, "app")
        builds = os.path.join(work, "builds")
        os.makedirs(app_dir)
        os.makedirs(builds)
        # The installed application is the build the registry serves: the answer is APP_UP_TO_DATE.
        application = "#!/bin/sh\nexit 0\n"
        write_executable(os.path.join(app_dir, "ombrel-pms"), application)
        write_executable(os.path.join(builds, "OMBREL_PMS"), application)
        commands = {}
        for name, binary in programs.items():
            copy = os.path.join(app_dir, os.path.basename(binary))
            shutil.copy2(binary, copy)  # a copy: the launcher finds the application beside itself
            commands[name] = [copy, "--app=OMBREL_PMS", "--registry=127.0.0.1"]

        registry = start_registry(registry_binary, builds, os.path.join(work, "registry.log"))
        try:
            for name in programs:  # one unmeasured run each fills the page cache
                run_once(commands[name], environment)
            samples = {name: [] for name in programs}
            for _ in range(arguments.runs):
                for name in programs:
                    samples[name].append(run_once(commands[name], environment))
            instructions = {}
            if arguments.instructions:
                for name in programs:
                    instructions[name] = count_instructions(commands[name], environment, work)
        finally:
            registry.terminate()
            registry.wait()

    keys = ("wall", "cpu", "rss", "faults")
    medians = {name: {key: statistics.median(run[key] for run in runs) for key in keys}
               for name, runs in samples.items()}
    for name in instructions:
        medians[name]["instructions"] = instructions[name]
    columns = [("wall", "wall ms"), ("cpu", "CPU ms"), ("rss", "peak MiB"), ("faults", "faults")]
    if instructions:
        columns.append(("instructions", "M instr."))
    print("whole-process start, %d runs each, alternated; medians (wall less the %.0f s timer)"
          % (arguments.runs, TIMER_S))
    print("%-10s" % "" + "".join("%12s" % title for _, title in columns))
    for name in programs:
        print("%-10s" % name + "".join("%12.1f" % medians[name][key] for key, _ in columns))
    launcher = medians["launcher"]
    for floor_name in ("floor", "floor+reg"):
        floor = medians[floor_name]
        print("%-10s" % ("/" + floor_name) + "".join("%11.2fx" % (launcher[key] / floor[key]) for key, _ in columns))


if __name__ == "__main__":
    main()
