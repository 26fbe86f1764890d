"""The programs measured side by side: Vexaline at its destination prompt and the
two input boxes a user would otherwise reach for."""

import os
import shutil
from dataclasses import dataclass

from pty_session import PtySession

PROMPT_TEXT = "Create A New Letter File"
PEER_BOX = ["8", "60"]  # rows, columns: an input field wide enough for 50 characters


@dataclass
class Program:
    name: str
    argv: list
    # Text on the screen once the prompt is ready for keys.
    ready_text: str

    def available(self):
        return shutil.which(self.argv[0]) is not None or os.access(self.argv[0], os.X_OK)

    def start(self, workdir, environment, log_name=None):
        log = os.path.join(workdir, f"{log_name or self.name}.stderr")
        return PtySession(self.argv, workdir, environment, log)


def environment(home):
    """A clean xterm environment, the same for every program."""
    return {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "HOME": home,
        "TERM": "xterm-256color",
        "LANG": "C.UTF-8",
        "LC_ALL": "C.UTF-8",
    }


def programs(binary):
    return [
        Program("vexaline", [binary], PROMPT_TEXT),
        Program("dialog", ["dialog", "--inputbox", PROMPT_TEXT] + PEER_BOX, PROMPT_TEXT),
        Program("whiptail", ["whiptail", "--inputbox", PROMPT_TEXT] + PEER_BOX, PROMPT_TEXT),
    ]
