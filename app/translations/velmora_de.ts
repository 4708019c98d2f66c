<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FadeEffectsWindow</name>
    <message>
        <source>Fade Effects</source>
        <translation>Effekte ausblenden</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effekte</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
</context>
<context>
    <name>Filters</name>
    <message>
        <source>Adjust</source>
        <translation>Anpassen</translation>
    </message>
    <message>
        <source>Artistic</source>
        <translation>Künstlerisch</translation>
    </message>
    <message>
        <source>Sketch</source>
        <translation>Skizze</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Weichzeichnen</translation>
    </message>
    <message>
        <source>Sharpen</source>
        <translation>Schärfen</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Rauschen</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Struktur</translation>
    </message>
    <message>
        <source>Special</source>
        <translation>Spezial</translation>
    </message>
    <message>
        <source>Antialias</source>
        <translation>Kantenglättung</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>Crayon</source>
        <translation>Wachsmalstift</translation>
    </message>
    <message>
        <source>Emboss</source>
        <translation>Relief</translation>
    </message>
    <message>
        <source>Energize</source>
        <translation>Beleben</translation>
    </message>
    <message>
        <source>Flare</source>
        <translation>Blendenfleck</translation>
    </message>
    <message>
        <source>Glow</source>
        <translation>Leuchten</translation>
    </message>
    <message>
        <source>Impasto</source>
        <translation>Impasto</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Umkehren</translation>
    </message>
    <message>
        <source>Linocut</source>
        <translation>Linolschnitt</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Umriss</translation>
    </message>
    <message>
        <source>Pointillism</source>
        <translation>Pointillismus</translation>
    </message>
    <message>
        <source>Posterize</source>
        <translation>Tontrennung</translation>
    </message>
    <message>
        <source>Refine</source>
        <translation>Verfeinern</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Shade</source>
        <translation>Schattieren</translation>
    </message>
    <message>
        <source>Smear</source>
        <translation>Verwischen</translation>
    </message>
    <message>
        <source>Soften</source>
        <translation>Abschwächen</translation>
    </message>
    <message>
        <source>Speckle</source>
        <translation>Sprenkeln</translation>
    </message>
    <message>
        <source>TV</source>
        <translation>Fernseher</translation>
    </message>
    <message>
        <source>Warm</source>
        <translation>Warm</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Schwelle</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>&amp;Open	Ctrl+O</source>
        <translation>Ö&amp;ffnen	Strg+O</translation>
    </message>
    <message>
        <source>&amp;Save	Ctrl+S</source>
        <translation>&amp;Speichern	Strg+S</translation>
    </message>
    <message>
        <source>&amp;Page Setup</source>
        <translation>Seite &amp;einrichten</translation>
    </message>
    <message>
        <source>&amp;Print	Ctrl+P</source>
        <translation>&amp;Drucken	Strg+P</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Copy	Ctrl+C</source>
        <translation>&amp;Kopieren	Strg+C</translation>
    </message>
    <message>
        <source>&amp;Paste	Ctrl+V</source>
        <translation>&amp;Einfügen	Strg+V</translation>
    </message>
    <message>
        <source>&amp;Fade Effects..</source>
        <translation>Effekte &amp;ausblenden..</translation>
    </message>
    <message>
        <source>Zoom &amp;In	Ctrl+=</source>
        <translation>Ver&amp;größern	Strg+=</translation>
    </message>
    <message>
        <source>Zoom &amp;Out	Ctrl+-</source>
        <translation>Ver&amp;kleinern	Strg+-</translation>
    </message>
    <message>
        <source>&amp;Fit	Ctrl+0</source>
        <translation>&amp;Einpassen	Strg+0</translation>
    </message>
    <message>
        <source>&amp;Actual Size	Ctrl+1</source>
        <translation>&amp;Originalgröße	Strg+1</translation>
    </message>
    <message>
        <source>&amp;Before and After	\</source>
        <translation>&amp;Vorher und nachher	\</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;About Velmora..</source>
        <translation>Ü&amp;ber Velmora..</translation>
    </message>
    <message>
        <source>Velmora &amp;User Guide</source>
        <translation>Velmora-&amp;Benutzerhandbuch</translation>
    </message>
    <message>
        <source>About Velmora &amp;Details</source>
        <translation>Velmora-&amp;Details</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Fil&amp;ters</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Undo	Ctrl+Z</source>
        <translation>&amp;Rückgängig	Strg+Z</translation>
    </message>
    <message>
        <source>&amp;Undo %1	Ctrl+Z</source>
        <translation>&amp;Rückgängig: %1	Strg+Z</translation>
    </message>
    <message>
        <source>&amp;Redo	Ctrl+Y</source>
        <translation>&amp;Wiederherstellen	Strg+Y</translation>
    </message>
    <message>
        <source>&amp;Redo %1	Ctrl+Y</source>
        <translation>&amp;Wiederherstellen: %1	Strg+Y</translation>
    </message>
    <message>
        <source>&amp;Repeat	Ctrl+F</source>
        <translation>&amp;Wiederholen	Strg+F</translation>
    </message>
    <message>
        <source>Repeat &amp;with Setting..	Ctrl+Shift+F</source>
        <translation>Wiederholen mit &amp;Einstellung..	Strg+Umschalt+F</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Couldn&apos;t save image!</source>
        <translation>Das Bild konnte nicht gespeichert werden!</translation>
    </message>
    <message>
        <source>Image failed to save!</source>
        <translation>Das Bild wurde nicht gespeichert!</translation>
    </message>
    <message>
        <source>Could not save file!</source>
        <translation>Die Datei konnte nicht gespeichert werden!</translation>
    </message>
    <message>
        <source>Out of memory!</source>
        <translation>Nicht genug Arbeitsspeicher!</translation>
    </message>
    <message>
        <source>Filter failed to open!</source>
        <translation>Der Filter konnte nicht geöffnet werden!</translation>
    </message>
    <message>
        <source>Filter function not found!</source>
        <translation>Die Filterfunktion wurde nicht gefunden!</translation>
    </message>
    <message>
        <source>FadeImage() failed!</source>
        <translation>FadeImage() ist fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Failed To Load Bitmap</source>
        <translation>Das Bild konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>GetModuleFileName() failed!</source>
        <translation>GetModuleFileName() ist fehlgeschlagen!</translation>
    </message>
    <message>
        <source>SetCurrentDirectory() failed!</source>
        <translation>SetCurrentDirectory() ist fehlgeschlagen!</translation>
    </message>
    <message>
        <source>LoadAndConvert() failed; src image not available</source>
        <translation>LoadAndConvert() ist fehlgeschlagen; das Quellbild fehlt</translation>
    </message>
    <message>
        <source>JGI could not load!</source>
        <translation>Die JGI-Datei konnte nicht geladen werden!</translation>
    </message>
</context>
<context>
    <name>OverwriteLossPrompt</name>
    <message>
        <source>its second page (only the first one is kept)</source>
        <translation>die zweite Seite (nur die erste bleibt erhalten)</translation>
    </message>
    <message>
        <source>its other %1 pages (only the first one is kept)</source>
        <translation>die übrigen %1 Seiten (nur die erste bleibt erhalten)</translation>
    </message>
    <message>
        <source>its transparency (transparent parts become white)</source>
        <translation>die Transparenz (transparente Teile werden weiß)</translation>
    </message>
    <message>
        <source>its %1 bits per channel (it would be saved with 8)</source>
        <translation>die %1 Bit pro Kanal (gespeichert würden 8)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Saving over %1 would lose:</source>
        <translation>Beim Überschreiben von %1 ginge verloren:</translation>
    </message>
    <message>
        <source>Save a Copy...</source>
        <translation>Kopie speichern...</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
</context>
<context>
    <name>PhotoFileDialogs</name>
    <message>
        <source>JPEG (*.jpg)</source>
        <translation>JPEG (*.jpg)</translation>
    </message>
    <message>
        <source>BITMAP (*.bmp)</source>
        <translation>BITMAP (*.bmp)</translation>
    </message>
    <message>
        <source>PNG (*.png)</source>
        <translation>PNG (*.png)</translation>
    </message>
    <message>
        <source>%1
This file does not exist.
Do you want to create it?</source>
        <translation>%1
Diese Datei existiert nicht.
Soll sie angelegt werden?</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>All Formats (*.jpg *.jpeg *.jpe *.png *.tif *.tiff *.gif *.webp *.heic *.heif *.avif *.bmp *.pnm *.ppm *.pgm *.pbm *.tga *.pcx *.psd *.ico *.dds *.hdr *.sgi *.rgb)</source>
        <translation>Alle Formate (*.jpg *.jpeg *.jpe *.png *.tif *.tiff *.gif *.webp *.heic *.heif *.avif *.bmp *.pnm *.ppm *.pgm *.pbm *.tga *.pcx *.psd *.ico *.dds *.hdr *.sgi *.rgb)</translation>
    </message>
    <message>
        <source>JPEG (*.jpg *.jpeg *.jpe)</source>
        <translation>JPEG (*.jpg *.jpeg *.jpe)</translation>
    </message>
    <message>
        <source>TIFF (*.tif *.tiff)</source>
        <translation>TIFF (*.tif *.tiff)</translation>
    </message>
    <message>
        <source>GIF (*.gif)</source>
        <translation>GIF (*.gif)</translation>
    </message>
    <message>
        <source>WebP (*.webp)</source>
        <translation>WebP (*.webp)</translation>
    </message>
    <message>
        <source>HEIF (*.heic *.heif *.avif)</source>
        <translation>HEIF (*.heic *.heif *.avif)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>SaveOptionsPrompt</name>
    <message>
        <source>Save Options</source>
        <translation>Speicheroptionen</translation>
    </message>
    <message>
        <source>JPEG quality:</source>
        <translation>JPEG-Qualität:</translation>
    </message>
    <message>
        <source>Keep all camera data</source>
        <translation>Alle Kameradaten behalten</translation>
    </message>
    <message>
        <source>Keep all but the location</source>
        <translation>Alles außer dem Aufnahmeort behalten</translation>
    </message>
    <message>
        <source>Leave out all camera data</source>
        <translation>Keine Kameradaten speichern</translation>
    </message>
    <message>
        <source>Camera data:</source>
        <translation>Kameradaten:</translation>
    </message>
</context>
<context>
    <name>SplashWindow</name>
    <message>
        <source>Splash Screen</source>
        <translation>Startbild</translation>
    </message>
</context>
<context>
    <name>PanelButtons</name>
    <message>
        <source>Enhance</source>
        <translation>Verbessern</translation>
    </message>
    <message>
        <source>Age</source>
        <translation>Altern</translation>
    </message>
    <message>
        <source>Brighten</source>
        <translation>Aufhellen</translation>
    </message>
    <message>
        <source>Darken</source>
        <translation>Abdunkeln</translation>
    </message>
    <message>
        <source>Rotate Left</source>
        <translation>Nach links drehen</translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation>Nach rechts drehen</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Save over the Photo&apos;s File</source>
        <translation>Über die Datei des Fotos speichern</translation>
    </message>
    <message>
        <source>Undo All Changes since the Last Save</source>
        <translation>Alle Änderungen seit dem letzten Speichern zurücknehmen</translation>
    </message>
</context>
<context>
    <name>Steps</name>
    <message>
        <source>Enhance</source>
        <translation>Verbessern</translation>
    </message>
    <message>
        <source>Age</source>
        <translation>Altern</translation>
    </message>
    <message>
        <source>Brighten</source>
        <translation>Aufhellen</translation>
    </message>
    <message>
        <source>Darken</source>
        <translation>Abdunkeln</translation>
    </message>
    <message>
        <source>Rotate Left</source>
        <translation>Nach links drehen</translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation>Nach rechts drehen</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Fade Effects</source>
        <translation>Effekte ausblenden</translation>
    </message>
</context>
<context>
    <name>UnsavedChangesPrompt</name>
    <message>
        <source>the new photo</source>
        <translation>das neue Foto</translation>
    </message>
    <message>
        <source>Unsaved Changes</source>
        <translation>Nicht gespeicherte Änderungen</translation>
    </message>
    <message>
        <source>Do you want to save the changes to %1?</source>
        <translation>Möchten Sie die Änderungen an „%1“ speichern?</translation>
    </message>
    <message>
        <source>Your changes will be lost if you don&apos;t save them.</source>
        <translation>Ihre Änderungen gehen verloren, wenn Sie sie nicht speichern.</translation>
    </message>
</context>
</TS>
