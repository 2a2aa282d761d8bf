# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""The five views of the View menu, one row each, for every end-to-end
module: the item's caption and the month grid it sets. The sizes follow
from twips and the DPI: a month is 2475 x 2370 twips, the outer size the
calendar plus 150 twips across and 850 down."""
import math
from typing import NamedTuple

MONTH = (2475, 2370)  # twips
ALLOWANCES = (150, 850)  # twips


def pixels(twips, dpi=96):
    """Twips as whole device pixels at `dpi`, half a pixel away from zero."""
    return math.floor(twips * dpi / 1440 + 0.5)


class View(NamedTuple):
    caption: str
    columns: int
    rows: int

    @property
    def months(self):
        return self.columns * self.rows

    def calendar(self, dpi=96):
        """The calendar's size in device pixels."""
        return (pixels(MONTH[0] * self.columns, dpi), pixels(MONTH[1] * self.rows, dpi))

    def outer(self, dpi=96):
        """The window's outer size the fit gives, in device pixels."""
        return (pixels(MONTH[0] * self.columns + ALLOWANCES[0], dpi),
                pixels(MONTH[1] * self.rows + ALLOWANCES[1], dpi))


# In menu order.
VIEWS = [View("Месяц", 1, 1), View("3 месяца", 3, 1), View("6 месяцев", 3, 2), View("9 месяцев", 3, 3),
         View("Год", 4, 3)]
MONTH_VIEW = VIEWS[0]
YEAR_VIEW = VIEWS[-1]
CAPTIONS = [view.caption for view in VIEWS]
# Every view once from start-up, back to one month last: each is offered
# when its turn comes.
TOUR = VIEWS[1:] + VIEWS[:1]


def offered(current):
    """The View items offered while `current` is in force, in menu order."""
    return [view for view in VIEWS if view != current]
