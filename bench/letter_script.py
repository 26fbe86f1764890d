"""The keys of one whole letter over the sample data, step by step: what to
press, the text that shows the next screen is there, and the pause the
program holds before that screen (not counted as the program's own time)."""

from dataclasses import dataclass, field

LETTER_FILE = "BENCH"  # the destination typed at the first prompt


@dataclass
class Step:
    keys: list  # key names or single characters, pressed one at a time
    wait_for: str  # text on the screen once the step is done
    pause_s: float = 0.0  # a pause the program makes before wait_for shows
    name: str = ""
    exits: bool = False  # the program ends after this step
    tags: set = field(default_factory=set)


def typed(text, then=()):
    return list(text) + list(then)


LETTER_STEPS = [
    Step(typed(LETTER_FILE, ["Enter"]), "Press any key to continue...", name="destination"),
    Step(["x"], "Your Selection:", name="letters menu"),
    Step(["2"], "Your selection is as follows", name="form letter 2"),
    Step(["x"], "Date of Letter", name="date screen"),
    # The spelled-out date stays in view for 1.5 s, then the sender menu comes.
    Step(["Enter"], "Your Selection:", pause_s=1.5, name="date", tags={"pause"}),
    Step(["1"], "Your selection is as follows", name="sender 1"),
    Step(["x"], "Your Name and Address", name="sender form"),
    Step(["F10"], "Offending Companys Name & Address", name="sender accepted"),
    Step(typed("Acme Widget Corporation", ["Enter"]), "Offending", name="company name"),
    Step(typed("100 Industrial Parkway", ["Enter"]), "Offending", name="company street"),
    Step(typed("Springfield", ["Enter"]), "Offending", name="company city"),
    Step(typed("IL", ["Enter"]), "Offending", name="company state"),
    Step(typed("62701", ["Enter"]), "Offending", name="company zip"),
    Step(typed("555-0100", ["F10"]), "press ESC key to erase", name="company phone"),
    Step(typed("Customer Service", ["Enter"]), "My complaint is about", pause_s=0.5,
         name="attention"),
    Step(typed("the toaster I bought in May.", ["F10"]), "I don't like", name="paragraph 1"),
    Step(typed("that it burns every slice.", ["F10"]), "The facts are", name="paragraph 2"),
    Step(typed("it was sent back twice.", ["F10"]), "This is what I want done.",
         name="paragraph 3"),
    Step(typed("Please refund the price.", ["F10"]), "Press any key to continue...",
         name="paragraph 4 and delivery"),
    Step(["x"], "You may send data to...", name="destination box"),
    Step(typed("END", ["Enter"]), "", name="end", exits=True),
]
