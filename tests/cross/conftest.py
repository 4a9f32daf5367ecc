import pathlib
import sys

# The pseudo-terminal of the end-to-end tests.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "e2e"))
