"""Puts model/ on the import path and names the fixtures, for every test here."""

import os
import sys

KOREN = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATA = os.path.join(KOREN, "tests", "data", "model")
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(KOREN, "model"))
