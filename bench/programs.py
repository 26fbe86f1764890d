"""The programs measured side by side: Vexaline at its destination prompt and the
two input boxes a user would otherwise reach for, each with the field it edits
in and the terminal it is told it runs in."""

import os
import shutil
from dataclasses import dataclass, replace

from field_model import FieldRule
from pty_session import PtySession

PROMPT_TEXT = "Create A New Letter File"
# Rows and columns: an input field wide enough for every text the echo plan
# makes (the peers insert, so the field grows to 61 characters), so that it
# never scrolls sideways.
PEER_BOX = ["8", "76"]
XTERM = "xterm-256color"
# The terminals whose bytes are compared with xterm's: the Linux console,
# GNU screen (and tmux), and the plain VT100 without colour.
OTHER_TERMINALS = ("linux", "screen", "vt100")
VEXALINE_FIELD = FieldRule(insert=False, cells=8, blank=" ")  # the destination field
DIALOG_FIELD = FieldRule(insert=True, cells=68, blank=" ")
WHIPTAIL_FIELD = FieldRule(insert=True, cells=72, blank="_")


@dataclass(frozen=True)
class Program:
    name: str
    argv: list
    # Text on the screen once the prompt is ready for keys.
    ready_text: str
    field: FieldRule = VEXALINE_FIELD
    term: str = XTERM

    def available(self):
        return shutil.which(self.argv[0]) is not None or os.access(self.argv[0], os.X_OK)

    def under(self, term):
        """The same program told it runs in another terminal."""
        return replace(self, name=f"{self.name}@{term}", term=term)

    def start(self, workdir, environment, log_name=None):
        log = os.path.join(workdir, f"{log_name or self.name}.stderr")
        env = dict(environment, TERM=self.term)
        return PtySession(self.argv, workdir, env, log)


def environment(home):
    """A clean environment, the same for every program (TERM is the program's)."""
    return {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "HOME": home,
        "TERM": XTERM,
        "LANG": "C.UTF-8",
        "LC_ALL": "C.UTF-8",
    }


def programs(binary):
    return [
        Program("vexaline", [binary], PROMPT_TEXT),
        Program("dialog", ["dialog", "--inputbox", PROMPT_TEXT] + PEER_BOX, PROMPT_TEXT,
                DIALOG_FIELD),
        Program("whiptail", ["whiptail", "--inputbox", PROMPT_TEXT] + PEER_BOX, PROMPT_TEXT,
                WHIPTAIL_FIELD),
    ]
