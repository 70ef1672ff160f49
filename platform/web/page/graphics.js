// The page's side of drawing, linked into the program with --js-library: the
// bundled fonts loaded into the page before the program's main runs, a
// bitmap's pixels put on a <canvas>, and text rasterised by the browser's
// canvas into coverage the program blends itself (platform/web/Text.cpp).

var TessaroGraphicsLibrary = {
  // The fonts' bytes are in the program (Fonts.cpp gives them); main waits,
  // as a run dependency, until the page has them, so that the first text the
  // program draws is in them and nothing of the program has to wait.
  $TessaroFonts__postset: 'addOnPreRun(TessaroFonts.preload);',
  $TessaroFonts: {
    loaded: false,

    face: function(family, bold) {
      var data = Module['_web_gfx_font_data'](bold);
      var size = Module['_web_gfx_font_size'](bold);
      // A copy: the memory may grow, and move, while the face loads.
      return new FontFace(family, HEAPU8.slice(data, data + size).buffer, { weight: bold ? '700' : '400' });
    },
    preload: function() {
      addRunDependency('tessaro-fonts');
      var family = UTF8ToString(Module['_web_gfx_font_family']());
      var faces = [TessaroFonts.face(family, 0), TessaroFonts.face(family, 1)];
      Promise.all(faces.map(function(face) { return face.load(); })).then(function() {
        faces.forEach(function(face) { document.fonts.add(face); });
        TessaroFonts.loaded = true;
      }, function(error) {
        err('Tessaro: the bundled fonts did not load: ' + error);
      }).then(function() {
        removeRunDependency('tessaro-fonts');
      });
    },
  },

  web_gfx_fonts_loaded__deps: ['$TessaroFonts'],
  web_gfx_fonts_loaded: function() {
    return TessaroFonts.loaded ? 1 : 0;
  },

  $TessaroGraphics: {
    textCanvas: null,

    // The bitmap's device pixels (a canvas's bytes) on the canvas, the canvas sized to them.
    putPixels: function(canvas, bytes, width, height) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      if (width === 0 || height === 0) {
        return;
      }
      canvas.getContext('2d').putImageData(new ImageData(bytes, width, height), 0, 0);
    },

    // A context on the one canvas text is drawn in, cleared and sized to the area.
    textContext: function(width, height) {
      var canvas = TessaroGraphics.textCanvas;
      if (!canvas) {
        canvas = TessaroGraphics.textCanvas = new OffscreenCanvas(1, 1);
      }
      // Setting the size clears the canvas and its state.
      canvas.width = width;
      canvas.height = height;
      return canvas.getContext('2d', { willReadFrequently: true });
    },
  },

  web_gfx_put_pixels_on_canvas__deps: ['$TessaroGraphics'],
  web_gfx_put_pixels_on_canvas: function(id, rgba, width, height) {
    var canvas = document.getElementById(UTF8ToString(id));
    if (!canvas || !canvas.getContext) {
      return 0;
    }
    // The program's own bytes, not a copy: the canvas copies them before the program runs on.
    TessaroGraphics.putPixels(canvas, new Uint8ClampedArray(HEAPU8.buffer, rgba, 4 * width * height), width, height);
    return 1;
  },

  // The letters (and any underline or strike-out) drawn by the browser with
  // the bundled font in the ink colour on a transparent canvas, whose bytes
  // are copied to `rgba`: each device pixel's alpha is its coverage. Each
  // character is drawn where the program's layout puts it, at `positions`
  // (window pixels) from x, its device position cut to a quarter pixel as Qt
  // picks a glyph's subpixel rendering, and unhinted (geometricPrecision), so
  // that the letters stay in the cell the text measures.
  web_gfx_rasterise_text__deps: ['$TessaroGraphics'],
  web_gfx_rasterise_text: function(text, positions, font, ink, ratio, x, baseline, left, top, width, height,
    lineWidth, lineCount, lines, rgba) {
    var context = TessaroGraphics.textContext(width, height);
    context.setTransform(ratio, 0, 0, ratio, -left, -top);
    context.font = UTF8ToString(font);
    context.fillStyle = UTF8ToString(ink);
    context.textAlign = 'left';
    context.textBaseline = 'alphabetic';
    context.textRendering = 'geometricPrecision';
    var characters = Array.from(UTF8ToString(text));
    for (var i = 0; i < characters.length; ++i) {
      var device = Math.floor((x + HEAPF64[(positions >> 3) + i]) * ratio * 4) / 4;
      context.fillText(characters[i], device / ratio, baseline);
    }
    for (var k = 0; k < lineCount; ++k) {
      var lineTop = HEAPF64[(lines >> 3) + 2 * k];
      var thickness = HEAPF64[(lines >> 3) + 2 * k + 1];
      context.fillRect(x, baseline + lineTop, lineWidth, thickness);
    }
    HEAPU8.set(context.getImageData(0, 0, width, height).data, rgba);
  },
};

mergeInto(LibraryManager.library, TessaroGraphicsLibrary);
