"""The peak of a process's anonymous (private) memory, for
scripts/time-program.sh: the memory the process allocates itself, without
the pages of the shared libraries and fonts it maps. The kernel keeps the
peak of the whole resident memory only (VmHWM), so this one is sampled.

    anon_peak.py COMMAND...

runs COMMAND, its output thrown away, and prints that peak in kB."""
import subprocess
import sys
import threading
import time


def status_kb(pid, field):
    """Field `field` ("VmHWM:", "RssAnon:") of process pid's status, in kB;
    None once the process has ended."""
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith(field):
                    return int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError):
        return None
    return None


class AnonPeak:
    """The highest anonymous (private) memory of process pid, sampled every
    few milliseconds on a thread of its own; the kernel keeps the peak of
    the whole resident memory only."""

    def __init__(self, pid):
        self.pid = pid
        self.kb = 0
        self.done = threading.Event()
        self.thread = threading.Thread(target=self.sample, daemon=True)
        self.thread.start()

    def sample(self):
        while not self.done.is_set():
            kb = status_kb(self.pid, "RssAnon:")
            if kb is None:
                return
            self.kb = max(self.kb, kb)
            time.sleep(0.004)

    def stop(self):
        self.done.set()
        self.thread.join()
        return self.kb


def main(command):
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL)
    anon = AnonPeak(process.pid)
    process.wait()
    print(anon.stop())


if __name__ == "__main__":
    main(sys.argv[1:])
