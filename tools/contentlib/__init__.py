"""The content library: the one place for the game's look.

Every content script under tools/ builds from here: the palette (`palette`), the type (`typeface`),
the layout helpers (`layout`), the sprite builders for icons, badges and buttons (`sprites`), the
pictures cut from Debian's colour emoji font into sprite atlases (`pictures`) and the writer
(`writer`). A change of palette, type or icon style is one edit here; run the content scripts
again afterwards (tools/check_content.py says which generated files are out of date).
"""
