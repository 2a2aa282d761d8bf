# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""What a report box tells, as the end-to-end cases read it: the dates it
names, in order, and the count of days, if it gives one. The wording around
them is the report functions' own test (tests/core/tst_reports.cpp)."""
import datetime
import re

TITLE = "Разница в датах..."
_DATE = re.compile(r"\b(\d\d)\.(\d\d)\.(\d{4})\b")


def told(labels):
    """(dates, days) of the one label of a report box that names a date."""
    [sentence] = [label for label in labels if _DATE.search(label)]
    dates = [datetime.date(int(year), int(month), int(day)) for day, month, year in _DATE.findall(sentence)]
    counts = re.findall(r"\d+", _DATE.sub("", sentence))
    return dates, int(counts[0]) if counts else None
