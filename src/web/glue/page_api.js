// The calls the page makes on a module instance (site/page/js/main.js and
// template-form.js make them): one run per instance, its keys, and the
// template after it. Only the run goes through ccall's asynchronous path; the
// other calls are made on the exports directly, so that they are plain calls
// at any time, while the run sleeps too (ccall would take them for a part of
// the sleeping run).
Module['startRun'] = function() {
  return ccall('canopex_page_run', 'number', [], [], {async: true});
};

Module['pushKeys'] = function(bytes) {
  for (var i = 0; i < bytes.length; i++) canopexPage.keys.push(bytes[i] & 255);
  if (canopexPage.wake) canopexPage.wake();
};

// The page leaves the run where it stands ("Stop and start again"): at its next
// wait the program is suspended for good, and nothing of it reaches the page.
Module['abandon'] = function() {
  canopexPage.abandoned = true;
  Module['terminalWrite'] = null;
  Module['printerWrite'] = null;
  Module['inputWait'] = null;
};

Module['reportCompleted'] = function() {
  return _canopex_page_report_completed() !== 0;
};

// The last run's answers as the program took them: {weight, diameter, gores, spacing}, as text.
Module['runAnswers'] = function() {
  var fields = UTF8ToString(_canopex_page_run_answers()).split('\t');
  return {weight: fields[0], diameter: fields[1], gores: fields[2], spacing: fields[3]};
};

// Calls an export with strings, each copied into memory of its own for the call.
function canopexCallWithStrings(exported, strings) {
  var pointers = strings.map(function(text) {
    var size = lengthBytesUTF8(text) + 1;
    var pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  });
  try {
    return exported.apply(null, pointers);
  } finally {
    pointers.forEach(function(pointer) { _free(pointer); });
  }
}

function canopexOptionArguments(options) {
  options = options || {};
  return ['paper', 'seam', 'hem', 'vent', 'units'].map(function(field) {
    var value = options[field];
    return value === undefined || value === null ? '' : String(value);
  });
}

// null when the options are accepted, else the field and the command line's words.
Module['templateOptionsError'] = function(options) {
  var problem = UTF8ToString(canopexCallWithStrings(_canopex_page_template_problem,
                                                    canopexOptionArguments(options)));
  if (!problem) return null;
  var tab = problem.indexOf('\t');
  return {field: problem.slice(0, tab), message: problem.slice(tab + 1)};
};

Module['writeTemplate'] = function(kind, options) {
  var made = canopexCallWithStrings(_canopex_page_write_template,
                                    [String(kind)].concat(canopexOptionArguments(options)));
  var text = UTF8ToString(_canopex_page_template_text());
  if (!made) return {error: text};
  var start = _canopex_page_template_bytes();
  var bytes = HEAPU8.slice(start, start + _canopex_page_template_size());
  var name = 'gore.' + kind;
  if (kind === 'pdf') return {name: name, drawing: new TextDecoder().decode(bytes), layout: text};
  return {name: name, bytes: bytes, layout: text};
};

// The last run's gores laid out on the fabric (what --layout writes beside an
// SVG): {svg, fabric}, or {error}.
Module['writeLayout'] = function(options) {
  var made = canopexCallWithStrings(_canopex_page_write_layout, canopexOptionArguments(options));
  var text = UTF8ToString(_canopex_page_template_text());
  if (!made) return {error: text};
  var start = _canopex_page_template_bytes();
  return {svg: new TextDecoder().decode(HEAPU8.subarray(start, start + _canopex_page_template_size())),
          fabric: text};
};
