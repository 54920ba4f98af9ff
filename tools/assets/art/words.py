"""The words drawn in the pictures, in the language being drawn.

The English words are written in the drawing code, marked with N_() so that
xgettext lists them in po/loorush.pot; centred_lines() draws each one through
tr(), which gives the language's own words from its catalogue (a .mo file made
by msgfmt from po/LANG.po). A line break in a text is where its lines part."""
import gettext

_catalogue = gettext.NullTranslations()


def N_(text):
    """Marks an English text for the catalogues; it is translated when drawn."""
    return text


def use_catalogue(mo_path):
    """Draws from now on in the language of the .mo file (None: English)."""
    global _catalogue
    if mo_path is None:
        _catalogue = gettext.NullTranslations()
    else:
        with open(mo_path, "rb") as f:
            _catalogue = gettext.GNUTranslations(f)


def tr(text):
    return _catalogue.gettext(text)
