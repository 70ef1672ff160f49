// Starts the wizard on its page (index.html), after tessaro.js has defined
// Tessaro, the one name the program adds to the page. When the program
// cannot load, most often because the page was opened from a file rather
// than from a web server, the page says so and how to serve it.
(function() {
  'use strict';

  function sayHowToServe(reason) {
    var message = document.createElement('p');
    message.className = 'tw-load-failure';
    message.setAttribute('role', 'alert');
    var opened = location.protocol === 'file:' ? 'This page was opened from a file, so the wizard cannot load. '
                                               : 'The wizard could not load (' + reason + '). ';
    message.textContent = opened + 'Serve its folder from a web server and open the page at that address, '
      + 'for example with "python3 -m http.server" in the folder and http://localhost:8000/ in the browser.';
    document.body.appendChild(message);
  }

  if (typeof Tessaro !== 'function') {
    sayHowToServe('tessaro.js is missing');
    return;
  }
  Tessaro().catch(function(error) {
    sayHowToServe(String(error && error.message || error).split('\n')[0]);
  });
})();
