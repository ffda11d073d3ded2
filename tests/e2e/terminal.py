"""A terminal for one program, as a terminal window is to the program started in it.

Usage: terminal.py PID-FILE COMMAND [ARGUMENTS...]

Starts COMMAND on a new pseudo-terminal, as the leader of its session with the terminal as its
controlling terminal and SIGINT and SIGHUP at their defaults (as a shell's foreground job has
them), writes its process id to PID-FILE and copies what it writes to the terminal to standard
output. Two signals to this process act as the user does:

  SIGUSR1  Ctrl+C typed in the terminal (the terminal's line discipline sends SIGINT);
  SIGUSR2  the terminal closed (its master side is closed: the kernel hangs the terminal up
           and sends SIGHUP to the session's leader).

Ends when the program ends, with the program's exit status, or 128 + the signal that ended it.
"""

import os
import pty
import select
import signal
import sys


def main() -> int:
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    pid_file, command = sys.argv[1], sys.argv[2:]
    child, master = pty.fork()
    if child == 0:
        for number in (signal.SIGINT, signal.SIGHUP, signal.SIGQUIT):
            signal.signal(number, signal.SIG_DFL)
        try:
            os.execvp(command[0], command)
        finally:
            os._exit(127)

    with open(pid_file, "w", encoding="ascii") as out:
        out.write(f"{child}\n")
    terminal = {"master": master}

    def type_ctrl_c(_number, _frame):
        if terminal["master"] is not None:
            os.write(terminal["master"], b"\x03")

    def close(_number, _frame):
        if terminal["master"] is not None:
            os.close(terminal["master"])
            terminal["master"] = None

    signal.signal(signal.SIGUSR1, type_ctrl_c)
    signal.signal(signal.SIGUSR2, close)

    while True:
        fd = terminal["master"]
        if fd is not None:
            try:
                ready, _, _ = select.select([fd], [], [], 0.1)
                if fd in ready and terminal["master"] is not None:
                    data = os.read(fd, 4096)
                    sys.stdout.buffer.write(data)
                    sys.stdout.flush()
            except OSError:
                # The program closed its side (EIO), or the terminal was closed meanwhile.
                select.select([], [], [], 0.1)
        else:
            select.select([], [], [], 0.1)
        done, status = os.waitpid(child, os.WNOHANG)
        if done == child:
            code = os.waitstatus_to_exitcode(status)
            return code if code >= 0 else 128 - code


if __name__ == "__main__":
    sys.exit(main())
