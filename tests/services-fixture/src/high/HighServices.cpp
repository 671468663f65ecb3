// The fixture's installer.
