// The calls the page makes on the template's module (site/page/js/main.js and
// template-form.js make them): the run it makes the template for, the
// options judged in the command line's words, and the files and the layout.
Module['takeRun'] = function(record) {
  var data = record.data;
  _canopex_template_take_run(record.reportCompleted ? 1 : 0, data[0], data[1], data[2], data[3],
                             data[4], data[5], data[6]);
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
  var problem = UTF8ToString(canopexCallWithStrings(_canopex_template_problem,
                                                    canopexOptionArguments(options)));
  if (!problem) return null;
  var tab = problem.indexOf('\t');
  return {field: problem.slice(0, tab), message: problem.slice(tab + 1)};
};

Module['writeTemplate'] = function(kind, options) {
  var made = canopexCallWithStrings(_canopex_template_write,
                                    [String(kind)].concat(canopexOptionArguments(options)));
  var text = UTF8ToString(_canopex_template_text());
  if (!made) return {error: text};
  var start = _canopex_template_bytes();
  var bytes = HEAPU8.slice(start, start + _canopex_template_size());
  var name = 'gore.' + kind;
  if (kind === 'pdf') return {name: name, drawing: new TextDecoder().decode(bytes), layout: text};
  return {name: name, bytes: bytes, layout: text};
};

// What writeTemplate would say of the file, {layout}, or {error}; the PDF's
// pages are counted, not drawn.
Module['describeTemplate'] = function(kind, options) {
  var described = canopexCallWithStrings(_canopex_template_describe,
                                         [String(kind)].concat(canopexOptionArguments(options)));
  var text = UTF8ToString(_canopex_template_text());
  return described ? {layout: text} : {error: text};
};

// The run's gores laid out on the fabric (what --layout writes beside an SVG):
// {svg, fabric}, or {error}.
Module['writeLayout'] = function(options) {
  var made = canopexCallWithStrings(_canopex_template_write_layout, canopexOptionArguments(options));
  var text = UTF8ToString(_canopex_template_text());
  if (!made) return {error: text};
  var start = _canopex_template_bytes();
  return {svg: new TextDecoder().decode(HEAPU8.subarray(start, start + _canopex_template_size())),
          fabric: text};
};
