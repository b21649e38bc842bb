// The calls the page makes on a module instance (see the contract in the
// README's "In a browser" section): one run per instance, its keys, and the
// template after it.
Module['startRun'] = function() {
  return ccall('canopex_page_run', 'number', [], [], {async: true});
};

Module['pushKeys'] = function(bytes) {
  for (var i = 0; i < bytes.length; i++) canopexPage.keys.push(bytes[i] & 255);
  if (canopexPage.wake) canopexPage.wake();
};

Module['reportCompleted'] = function() {
  return ccall('canopex_page_report_completed', 'number', [], []) !== 0;
};

function canopexOptionArguments(options) {
  options = options || {};
  return ['paper', 'seam', 'hem', 'vent'].map(function(field) {
    var value = options[field];
    return value === undefined || value === null ? '' : String(value);
  });
}

// null when the options are accepted, else the field and the command line's words.
Module['templateOptionsError'] = function(options) {
  var problem = ccall('canopex_page_template_problem', 'string',
                      ['string', 'string', 'string', 'string'], canopexOptionArguments(options));
  if (!problem) return null;
  var tab = problem.indexOf('\t');
  return {field: problem.slice(0, tab), message: problem.slice(tab + 1)};
};

Module['writeTemplate'] = function(kind, options) {
  var made = ccall('canopex_page_write_template', 'number',
                   ['string', 'string', 'string', 'string', 'string'],
                   [String(kind)].concat(canopexOptionArguments(options)));
  if (!made) return {error: UTF8ToString(_canopex_page_template_text())};
  var bytes = HEAPU8.slice(_canopex_page_template_bytes(), _canopex_page_template_bytes() +
                                                            _canopex_page_template_size());
  var name = 'gore.' + kind;
  if (kind === 'pdf') {
    return {name: name, drawing: new TextDecoder().decode(bytes),
            layout: UTF8ToString(_canopex_page_template_text())};
  }
  return {name: name, bytes: bytes, layout: UTF8ToString(_canopex_page_template_text())};
};
