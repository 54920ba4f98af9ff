# Where an installed Loo Rush keeps its files, below the install prefix, in
# Debian's layout for games. The program finds its pictures and sounds from
# its own folder, so the path between the two is built into it.
set(LOORUSH_APP_ID "com.loorush.game")
set(LOORUSH_INSTALL_PROGRAM_DIR "games")
set(LOORUSH_INSTALL_ASSET_DIR "share/games/loorush")
file(RELATIVE_PATH LOORUSH_INSTALLED_ASSETS "/${LOORUSH_INSTALL_PROGRAM_DIR}" "/${LOORUSH_INSTALL_ASSET_DIR}")
