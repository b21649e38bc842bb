// The calls the page makes on a module instance (site/page/js/main.js makes
// them): one run per instance, its keys, and what it left for the template's
// module (template_api.js). Only the run goes through ccall's asynchronous
// path; the other calls are made on the exports directly, so that they are
// plain calls at any time, while the run sleeps too (ccall would take them for
// a part of the sleeping run).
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

// What the last run left for the template's module (template_api.js):
// {reportCompleted, data}, data the bits of its variables in the order of
// program::CanopyData.
Module['runRecord'] = function() {
  var start = _canopex_page_run_data() >> 2;
  return {reportCompleted: _canopex_page_report_completed() !== 0,
          data: Array.from(HEAPU32.subarray(start, start + 7))};
};
